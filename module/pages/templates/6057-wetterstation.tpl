# CWetterDlg: the postcode list filtered by station name or postcode, and the station chosen.
dialog 6057 "Wetterstation" cols 4
row
  static - "Wetterstation:"
  edit 5285 span 3
row
  static - "Postleitzahl:"
  edit 5284 span 3
row
  listbox 5063 span 4 ownerdraw notify size 392x240
row
  static - "Aktuelle Wetterstation"
  edit 5277 span 2 readonly notab
  button 5304 "Zur\u00fccksetzen"
row
  button 1 "OK" default col 3
  button 2 "Abbrechen"
