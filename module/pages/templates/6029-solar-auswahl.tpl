# CKalmSolarAuswahl: the solar group's systems and the three collector values, each with
# its ">" back to the default.
dialog 6029 "Solaranlage" cols 6
row
  combo 5026 span 6 droplist
row
  listbox 5063 span 6 ownerdraw notify size 592x200
row
  static - "Kollektorfl\u00e4che:" span 2
  edit 5174
  static - "m\u00b2" w 3
  button 5178 ">" bitmap w 4
row
  static - "Neigung:" span 2
  edit 5065
  static - "\u00b0" w 3
  button 5179 ">" bitmap w 4
row
  static - "Abweichung von S\u00fcdausrichtung:" span 2
  edit 5066
  static - "\u00b0" w 3
  button 5180 ">" bitmap w 4
row
  button 1 "OK" default col 5
  button 2 "Abbrechen"
