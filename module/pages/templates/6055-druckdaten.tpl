# CKalmDruckdatenDlg: its controls come with the print-data dialogs.
dialog 6055 "Druckdaten f\u00fcr den Energieausweis - Bedarf Wohngeb\u00e4ude" cols 1
