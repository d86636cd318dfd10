# CErgebnisViewDlg: the frame the result view fills; the dialog shows maximised and
# resizes its view with it.
dialog 6043 "Ergebnis" cols 7
row
  static 5235 "" span 7 size 696x535 maximize
