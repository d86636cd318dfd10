# Dialogs, a page and a menu for the modal-run, input and driver tests.
dialog 9101 "A" cols 2
row
  edit 101
  button 102 "B"
row
  button 1 "OK" default
  button 2 "Abbrechen"

dialog 9102 "B" cols 2
row
  edit 201
  button 202 "C"
row
  button 1 "OK" default
  button 2 "Abbrechen"

dialog 9103 "C" cols 2
row
  edit 301
row
  button 1 "OK" default
  button 2 "Abbrechen"

# The choice dialog's shape: Enter in an edit moves on, only Enter on OK ends it.
dialog 9300 "Auswahl" cols 3
row
  edit 501
  edit 502
  button 503 "Standard"
row
  button 1 "OK" default
  button 2 "Abbrechen"

# Every kind a user acts on, for the notice-order table.
page 9200 "Seite" cols 4
row
  edit 401
  edit 402
  button 403 "\u00d6ffnen"
  check 404 "Mit Keller"
row
  radio 405 "Eins" group g
  radio 406 "Zwei" group g
  combo 407 dropdown
  listbox 408
row
  slider 409
  datepicker 410
  tab 411
  static 412 "Bild" notify
row
  edit 413 hidden
  edit 414 disabled
  edit 415 readonly
  static 416 "Text"

menu 9400
  popup "Bild"
    item 1478 "Bild entfernen"
    separator
    item 1146 "Bild laden"
  end
end

propertypage 9500 "GEG/Kalm" cols 2
row
  static - "Heiztage"
  edit 601
