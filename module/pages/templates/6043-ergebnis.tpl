# CErgebnisViewDlg: its view comes with the result views.
dialog 6043 "Ergebnis" cols 1
