# CKalmSpeicherAuswahl: group and kind, the volume band and the storage tanks left.
# Title and bound texts are set by the dialog.
dialog 6028 "Speicherauswahl" cols 6
row
  combo 5026 span 3 droplist
  combo 5027 span 3 droplist
row
  static - "\u00dcberschl\u00e4gig erf. Volumen:" span 2
  edit 5176
  static - "ltr." w 4
  button 5178 ">>" bitmap w 4
row
  static - "max. Abweichung nach unten:" span 2
  edit 5065
  static - "%" w 3
  static 5189 "(9999 ltr.)"
row
  static - "max. Abweichung nach oben:" span 2
  edit 5066
  static - "%" w 3
  static 5190 "(9999 ltr.)"
row
  listbox 5063 span 6 ownerdraw notify size 592x200
row
  button 1 "OK" default col 5
  button 2 "Abbrechen"
