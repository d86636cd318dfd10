# CCalculatorDlg: six rows of shares and values (or named amounts) in a grid, the hint line,
# the mean or the sum below.
dialog 132 "Mittelwert - Taschenrechner" cols 8
row
  custom 5273 class QuoGrid span 8 size 780x240
row
  static 5275 "Hinweis" span 8
row
  static 5274 "Mittlere Zinsen" span 2
  edit 5064 span 2 readonly
row
  button 1 "OK" default col 7
  button 2 "Abbrechen"
