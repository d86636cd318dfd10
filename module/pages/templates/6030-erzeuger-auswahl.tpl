# CErzeugerAuswahlDetail: group and type, the power band, the products left and the
# chosen product's carriers. Title, heading and bound texts are set by the dialog.
dialog 6030 "Erzeugerauswahl" cols 6
row
  static 5183 "W\u00e4rme\u00fcbergabe:" span 6
row
  combo 5026 span 3 droplist
  combo 5027 span 3 droplist
row
  static - "\u00dcberschl\u00e4gig erf. Heizleistung:" span 2
  edit 5175
  static - "kW" w 3
  button 5178 ">>" bitmap w 4
row
  static - "max. Abweichung nach unten:" span 2
  edit 5065
  static - "%" w 3
  static 5189 "(9999 kW)"
row
  static - "max. Abweichung nach oben:" span 2
  edit 5066
  static - "%" w 3
  static 5190 "(9999 kW)"
row
  check 5182 "nur raumluftunabh\u00e4ngige Ger\u00e4te anzeigen" span 6
row
  listbox 5063 span 6 ownerdraw notify size 592x200
row
  static - "Energietr\u00e4ger:"
  combo 5044 span 5 droplist
row
  button 1 "OK" default col 5
  button 2 "Abbrechen"
