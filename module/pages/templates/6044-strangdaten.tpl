# CKalmStrangdatenPage: the heating lines with their credit rows on the left, the hot-water
# and ventilation lines on the right; the page docks the three grids.
page 6044 "Strang anlegen" cols 12
row
  static - "Heizungs-Str\u00e4nge" span 6
  static - "Trinkwasser-Str\u00e4nge (nur Wohngeb\u00e4ude)" span 6
row
  custom 5225 class QuoGrid span 6 size 592x440
  custom 5226 class QuoGrid span 6 size 592x200
row
  static - "L\u00fcftungs-Str\u00e4nge" col 7 span 6
row
  custom 5227 class QuoGrid col 7 span 6 size 592x200
