# CDruckApplikationDlg: the mode of the hand-over, the registration number, and the account
# and certificate data the registering mode needs.
dialog 6064 "BBSR-Druckapplikation" cols 2
row
  radio 5350 "PDF-Vorschau" group modus
row
  radio 5351 "Energieausweis erzeugen" group modus
row
  radio 5352 "Energieausweis erzeugen und registrieren" group modus
  button 5349 "Druckapplikation ausf\u00fchren..."
row
  static - "Registrierschl\u00fcssel:"
  edit 5318
groupbox 5316 "Daten zur Energieausweis-Registrierung" cols 2
  row
    static 5067 "E-Mail-Adresse:"
    edit 5313
  row
    static 5068 "Passwort:"
    edit 5312 password
  row
    check 5314 "Benutzerdaten speichern" col 2
  row
    static 5069 "Ausstellungsdatum:"
    datepicker 5311 rightalign
  row
    static 5070 "Postleitzahl:"
    edit 5320
  row
    static 5071 "Bundesland:"
    combo 5319 droplist vscroll
end
row
  button 1 "Beenden" col 2 default
