# A page with two grids and an edit beside them, for the grid tests.
page 6901 "Gitter" cols 4
row
  static - "Name"
  edit 5001 span 3
row
  custom 1370 class QuoGrid span 4 fill
row
  custom 1371 class QuoGrid span 4

dialog 6902 "Gitter im Dialog" cols 2
row
  custom 1370 class QuoGrid span 2
row
  button 1 "OK" default
  button 2 "Abbrechen"
