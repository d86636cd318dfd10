# CDruckApplikationDlg: its controls come with the print-application dialog.
dialog 6064 "BBSR-Druckapplikation" cols 1
