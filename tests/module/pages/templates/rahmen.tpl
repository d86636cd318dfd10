# The frame's fixture page: two checked numbers (their exchange order is the checks' order),
# an edit for CUserEdit, and the grid placeholder OnGridSize places.
page 9301 "Rahmen" cols 4
row
  edit 100
  edit 101
  edit 102
row
  custom 1370 class QuoGrid span 4 fill
