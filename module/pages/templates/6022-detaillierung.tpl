# CKalmDetaillierungPage: the variant's scale with its display mode, the result views, the
# print data and the images for the printout, the registration; the scale test and the
# print application stay hidden.
page 6022 "Ergebnis" cols 6
row
  static 5248 "" span 6 size 588x294
groupbox - "Label-Anzeige" cols 6
  row
    radio 5263 "Normal" group anzeige span 2
    radio 5282 "Variantenvergleich" group anzeige span 2
    radio 5161 "mit Referenzgeb\u00e4uden" group anzeige span 2
end
groupbox 5072 "Ergebnisse Anlagenbewertung" cols 4 span 4
  row
    button 5052 "Gesamtergebnis"
    button 5053 "Heizung"
    button 5054 "L\u00fcftung"
    button 5055 "Trinkwasser"
end
groupbox 5073 "N\u00fctzliches" cols 2 span 2
  row
    button 5057 "Wirtschaftlichkeit..." span 2
end
groupbox 5071 "Zus\u00e4tzliche Druckdaten" cols 6
  row
    button 5215 "Druckdaten f\u00fcr Energieausweis..." span 3
    button 5214 "Modernisierungsbeschreibungen..." span 3
  row
    static 5285 "Geb\u00e4udefoto..." span 2 notify
    static 5357 "Signatur..." span 2 notify
    static 5358 "Ausstellerlogo..." span 2 notify
  row
    custom 5348 class CquoImageWnd span 2 size 180x120
    custom 5244 class CquoImageWnd span 2 size 180x120
    custom 5245 class CquoImageWnd span 2 size 180x120
end
row
  button 5316 "Registrierung" span 2
  edit 5318 span 4 readonly
row
  static 5342 "Modernisierung" span 2
  radio 5264 "keine" group modernisierung
  radio 5283 "anzeigepflichtig" group modernisierung
  radio 5162 "genehmigungspflichtig" group modernisierung span 2
row
  button 5305 "DEBUG: LabelTest 0...1000 kWh/(m\u00b2a)" span 3 hidden
  button 5306 "BBSR-Druckapplikation" span 3 disabled hidden

# The image menu: its placeholder gives way to the area's two items.
menu 1482
  popup "Bild"
    item 1478 "Test"
  end
end
