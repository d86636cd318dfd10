# CKalmVerbrauchPage: station and climate period, the two areas with their derivations, the
# area basis and usage of a non-residential building, cooling and decentral hot water of a
# residential one, the commands, and the consumption grid. Texts the page sets by building
# kind and station stand here as they read for a residential building.
page 6056 "Verbrauch" cols 12
row
  button 5281 "W\u00e4hlen ..." span 2
  static 5286 "Wetterstation: nicht gew\u00e4hlt" span 4
  static 5071 "manuelle Klimafaktoreneingabe" span 6
row
  static 5293 "Nutzfl\u00e4che" span 2
  edit 5014
  static - "m\u00b2"
  button 5179 ">>" bitmap
  check 5347 "Anlage zur K\u00fchlung" span 3
  static 5325 "Nutzfl\u00e4che, K\u00fchlung" span 2
  edit 5253
  static 5326 "m\u00b2"
row
  static 5292 "Wohnfl\u00e4che" span 2
  edit 5015
  static - "m\u00b2"
  button 5287 ">>" bitmap
  check 5348 "Dezentrale Warmwasserbereitung" span 4
row
  radio 5295 "Hauptnutzfl\u00e4che" group basis span 2
  radio 5294 "Nutzfl\u00e4che" group basis span 2
  radio 5153 "Bruttogrundfl\u00e4che" group basis span 2
row
  button 5283 "Nutzungsart ..." span 2
  button 5282 "Brennstoffe ..." span 2
  button 5284 "Sortieren" span 2
  button 5303 "Klimafaktoren..." span 2
row
  custom 1370 class QuoGrid span 12 fill
