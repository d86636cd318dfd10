# A page for the suite's dialog helpers and controls.
page 7101 "Steuerelemente" cols 4
row
  static - "Leistung:"
  edit 100
  edit 101
  button 400 ">>"
row
  listbox 200 ownerdraw
  combo 201 ownerdraw
  custom 300 class QuoImage

dialog 7102 "Auswahl" cols 2
row
  static 10 "Leistung:"
  edit 11
row
  button 1 "OK" default
  button 2 "Abbrechen"
