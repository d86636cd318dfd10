// A test module without DllMain that depends on one with it (win_test_counting).
extern "C" int win_test_answer();

extern "C" int win_test_dependent_answer() { return win_test_answer() + 1; }
