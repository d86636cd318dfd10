# CKalmDruckdatenVbNWGDlg: its controls come with the print-data dialogs.
dialog 6062 "Druckdaten f\u00fcr den Energieausweis - Verbrauch Nichtwohngeb\u00e4ude" cols 1
