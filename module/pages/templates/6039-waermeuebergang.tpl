# CWaermeUebergang: R_si and R_se by direction of heat flow; the label cells are read-only
# edits filled (translated) at initialisation, out of the tab order.
dialog 6039 "W\u00e4rme\u00fcbergangswiderst\u00e4nde" cols 4
row
  edit 1014 "Richtung des W\u00e4rmestroms" span 2 readonly notab
  edit 1011 "R_si" readonly notab
  edit 1012 "R_se" readonly notab
row
  edit 1003 "Aufw\u00e4rts" span 2 readonly notab
  edit 1004
  edit 1005
row
  edit 1010 "Horizontal" span 2 readonly notab
  edit 1006
  edit 1008
row
  edit 1009 "Abw\u00e4rts" span 2 readonly notab
  edit 1007
  edit 1002
row
  static - "Alle Werte in m\u00b2 K/W" span 4
row
  button 131 "Standard"
  button 1 "OK" default col 3
  button 2 "Abbrechen"
