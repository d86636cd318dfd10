# CKalmVePage: the volume typed by hand or summed from the body grid, the storey height and
# A_N; the ventilation loss and internal gains are shown read-only.
page 6013 "Volumen" cols 12
row
  radio 5011 "manuelle Volumeneingabe:" group modus span 3
  radio 5012 "Volumenermittlung mit Einzelk\u00f6rpern:" group modus span 3
row
  static - "Beheiztes Geb\u00e4udevolumen Ve =" span 3
  edit 5010
  static - "m\u00b3"
  button 5224 "Daten\u00fcbernahme aus Raumtabelle" span 3
row
  static - "Nutzfl\u00e4che A_N =" span 3
  edit 5013
  static - "m\u00b2"
  button 5178 ">>" bitmap
row
  static - "Geschossh\u00f6he hg =" span 3
  edit 5016
  static - "m"
row
  static - "Spezifischer L\u00fcftungsw\u00e4rmeverlust Hv = " span 3
  edit 5014 readonly notab
  static - "W/K"
row
  static - "Interne W\u00e4rmegewinne Qi = " span 3
  edit 5015 readonly notab
  static - "kWh/a"
row
  custom 1370 class QuoGrid span 12 fill
