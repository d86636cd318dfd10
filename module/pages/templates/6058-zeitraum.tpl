# CZeitraumDlg: the loaded climate periods of the chosen station.
dialog 6058 "Zeitr\u00e4ume f\u00fcr Witterungsbereinigung" cols 4
row
  listbox 5063 span 4 ownerdraw notify size 392x200
row
  static 5275 "Bitte Zeitraum ausw\u00e4hlen." span 4
row
  button 1 "OK" default col 3
  button 2 "Abbrechen"
