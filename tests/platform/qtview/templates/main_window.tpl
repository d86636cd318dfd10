# A page of the main window's tests: an edit with a check, and a grid.
page 9650 "Probe" cols 4
row
  edit 100
row
  custom 1370 class QuoGrid span 4
