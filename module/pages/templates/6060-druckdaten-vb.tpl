# CKalmDruckdatenVbDlg: its controls come with the print-data dialogs.
dialog 6060 "Druckdaten f\u00fcr den Energieausweis - Verbrauch Wohngeb\u00e4ude" cols 1
