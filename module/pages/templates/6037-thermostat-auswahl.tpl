# CThermostatVentilAuswahl: the groups, the valves of the line's band and the chosen
# valve's heads.
dialog 6037 "Thermostatventilauswahl" cols 6
row
  combo 5026 span 6 droplist
row
  listbox 5063 span 3 ownerdraw notify size 292x200
  listbox 5064 span 3 ownerdraw notify size 292x200
row
  button 1 "OK" default col 5
  button 2 "Abbrechen"
