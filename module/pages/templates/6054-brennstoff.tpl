# CBrennstoffDlg: the project's fuel-cost table in a grid; button 1 reads "Speichern" or
# "Einfügen" by the mode.
dialog 6054 "Brennstofftabelle" cols 10
row
  custom 5273 class QuoGrid span 10 size 992x260
row
  static 5274 "" span 10
row
  button 1 "Speichern" default col 9
  button 2 "Abbrechen"
