# A page with a control of each kind a user acts on, and nested dialogs.
page 9600 "Seite" cols 4
row
  edit 601
  edit 602
  button 603 "Dialog"
  check 604 "Mit Keller"
row
  radio 5206 "Bauantrag" group recht
  radio 5204 "Bauanzeige" group recht
  radio 5370 "Sonstiges" group recht
  combo 607 droplist
row
  listbox 608
  slider 609
  tab 610
  static 611 "Bild" notify
row
  edit 612 readonly
  edit 613 disabled
  edit 614 hidden
  static 615 "Text"

dialog 9601 "A" cols 2
row
  edit 701
  button 702 "B"
row
  button 1 "OK" default
  button 2 "Abbrechen"

dialog 9602 "B" cols 2
row
  edit 801
  button 802 "C"
row
  button 1 "OK" default
  button 2 "Abbrechen"

dialog 9603 "C" cols 2
row
  edit 901
row
  button 1 "OK" default
  button 2 "Abbrechen"

# A page with a grid.
page 9610 "Gitter" cols 4
row
  edit 1369
row
  custom 1370 class QuoGrid span 4

# A page laid out by the renderer: a long label, fixed widths and sizes, a hidden group box
# whose controls stay (with a box nested in it), a hidden edit that keeps its place, the grid placeholder the page
# places itself.
page 9620 "Layout" cols 3
row
  static 621 "Transmissionsw\u00e4rmeverlust HT (W/K):"
  edit 622
  edit 623 w 5
groupbox 624 "Rechtsstand" cols 2 hidden
  row
    radio 625 "Bauantrag" group recht
    radio 626 "Bauanzeige" group recht
  groupbox 630 "Keller" cols 1
    row
      check 631 "Beheizt"
  end
end
row
  custom 627 class Bild size 30x20
  edit 628 hidden
  edit 629
row
  custom 1370 class QuoGrid span 3 fill

# Pictures, a bitmap button, an image window, a simple and an owner-drawn combo, an
# owner-drawn and a two-line list, multi-line edits.
page 9630 "Bilder" cols 4
row
  static 641 bitmap
  static 642 bitmap
  button 643 ">>" bitmap
  custom 644 class CquoImageWnd size 40x30
row
  combo 645 simple
  combo 646 droplist ownerdraw
  listbox 647 ownerdraw
  listbox 648 ownerdraw
row
  edit 649 multiline readonly
  edit 650 multiline
