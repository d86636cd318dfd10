# CBrennstoffDlg: the project's fuel-cost table in a grid; button 1 reads "Speichern" or
# "Einfügen" by the mode.
dialog 6054 "Brennstofftabelle" cols 6
row
  custom 5273 class QuoGrid span 6 size 592x240
row
  static 5274 "" span 6
row
  button 1 "Speichern" default col 5
  button 2 "Abbrechen"
