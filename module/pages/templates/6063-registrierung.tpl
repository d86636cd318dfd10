# CRegistrierungDlg: the issuer's account, the certificate's registration data, the
# registry's commands and its answer.
dialog 6063 "Energieausweis-Registrierung" cols 2
groupbox - "DiBt-Zugangsdaten" cols 2
  row
    static - "E-Mail-Adresse:"
    edit 5313
  row
    static - "Passwort:"
    edit 5312 password
  row
    check 5314 "Benutzerdaten speichern" col 2
end
groupbox - "Daten zur Energieausweis-Registrierung" cols 2
  row
    static - "Ausstellungsdatum:"
    datepicker 5311 rightalign
  row
    static - "Postleitzahl:"
    edit 5320
  row
    static - "Bundesland:"
    combo 5319 droplist vscroll
end
row
  button 5315 "Registrierung anfordern" col 2
row
  static - "Registrierschl\u00fcssel:"
  edit 5318 readonly
row
  button 5316 "Kontrolldaten \u00fcbermitteln" col 2
row
  button 5364 "DEBUG: Kontrolldaten pr\u00fcfen" col 2
row
  button 5317 "Kontingent abfragen" col 2
row
  static - "DiBt-Server-Antwort:" span 2
row
  edit 5321 multiline readonly vscroll hscroll span 2
row
  check 5322 "DEBUG: Anforderung an Sandbox-Server senden" span 2
row
  check 5323 "DEBUG: Anforderung in XML-Datei ausgeben" span 2
row
  button 1 "Beenden" col 2 default
