# CNutzungstypDlg: the categories of the building catalogue, the others, and the usage mix
# with the chosen entry's area share.
dialog 6059 "Nutzungsart Nichtwohngeb\u00e4ude" cols 6
row
  static - "Geb\u00e4udekategorien" span 3
  static - "Andere Nichtwohngeb\u00e4ude" span 3
row
  listbox 5065 span 3 ownerdraw notify size 392x220
  listbox 5289 span 3 ownerdraw notify size 392x220
row
  button 5291 "\u00dcbernehmen" span 2
row
  static - "Nutzungsarten" span 6
row
  listbox 5290 span 6 ownerdraw notify size 592x120
row
  static - "Fl\u00e4chenanteil in %" span 2
  edit 5240
  button 5292 "Entfernen"
row
  button 1 "OK" default col 5
  button 2 "Abbrechen"
