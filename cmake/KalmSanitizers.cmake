# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the tree,
# so the host, the stand-ins and the module share one instrumented runtime.
if(KALM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
