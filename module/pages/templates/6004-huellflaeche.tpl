# CKalmAPage: the sums of the envelope, the building orientation, the three column views and
# the component grid, which the page places below them (1370).
page 6004 "H\u00fcllfl\u00e4che" cols 9
row
  static - "A-ges"
  edit 1155 readonly
  static - "m\u00b2"
  static - "transparent Qs"
  edit 1157 readonly
  static - "kWh"
  static - "Fx * U * A ="
  edit 1159 readonly
  static - "W/K"
row
  static - "A/Ve"
  edit 1158 readonly
  static - ""
  static - "opak Qs"
  edit 1161 readonly
  static - "kWh"
  static - "Transmissionsw\u00e4rmeverlust HT"
  edit 1156 readonly
  static - "W/K"
row
  static - "Ausrichtung"
  combo 1096 droplist
  static - ""
  static - "W\u00e4rmebr\u00fcckenzuschlag dU" span 3
  static - "WB"
  edit 1160 readonly
  static - "W/m\u00b2K"
row
  radio 5131 "Ansicht 1" group ansicht
  radio 5132 "Ansicht 2" group ansicht
  radio 5133 "Gesamtansicht" group ansicht
  static 5008 "" span 2
  button 5224 "Daten\u00fcbernahme aus Raumtabelle" span 2
  button 5225 "U-Wert tauschen" span 2
row
  custom 1370 class QuoGrid span 9 fill
