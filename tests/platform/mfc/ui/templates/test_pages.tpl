# Pages for the window-layer tests: the general-data page's shape, an exchange dialog, a menu.
page 6040 "Allgemeine Daten" cols 4
row
  static - "Bezeichnung:"
  edit 5279 span 3
row
  radio 5283 "Bedarfsorientiert" group art
  radio 5284 "Verbrauchsorientiert" group art
  check 5300 "Keller beheizt"
row
  edit 5301 w 8
  edit 5302 readonly
  edit 5303 hidden
  edit 5304 notab
groupbox 5373 "Rechtsstand (ab GEG 2020)" cols 2 span 4
  row
    radio 5206 "Bauantrag \u2026" group recht
    radio 5204 "Bauanzeige \u2026" group recht
  row
    radio 5370 "Baubeginn" group recht
    radio 5371 "Sanierung" group recht
  row
    radio 5372 "Sonstiges" group recht
end
row
  combo 5030 droplist
  combo 5031 dropdown
  button 5400 "Geb\u00e4udetyp"
  static 5401 ""
row
  custom 1370 class QuoGrid span 4 fill

dialog 6100 "Kennwerte" cols 2
row
  static - "Name"
  edit 5001
row
  static - "U-Wert"
  edit 5002
row
  static - "Anzahl"
  edit 5003
row
  button 1 "OK" default
  button 2 "Abbrechen"

menu 1482
  popup "Bild"
    item 1478 "Bild entfernen"
    separator
    item 1146 "Bild laden"
  end
end
