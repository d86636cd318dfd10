# CEnergiekostenDlg: three carriers of the fuel-cost table with their shares; the tab of the
# use in the preset mode (hidden in the variant mode), the weighted price below.
dialog 6053 "Energiekosten" cols 8
row
  tab 5169 span 8
groupbox - "Arbeitspreis - Ermittlung" cols 8
  row
    static - "Energietr\u00e4ger" span 2
    static - "Preis je\n Masse/Vol"
    static - ""
    static - "Brennwert/\nHeizwert\n"
    static - ""
    static - "Anteil %"
    static - "Energiepreis in \u20ac/kWh"
  row
    combo 5026 span 2
    edit 5067 readonly
    static 5283 "-"
    edit 5064 readonly
    static 5287 "-"
    edit 5072
    edit 5074 readonly
  row
    combo 5036 span 2
    edit 5068 readonly
    static 5285 "-"
    edit 5065 readonly
    static 5288 "-"
    edit 5070
    edit 5075 readonly
  row
    combo 5043 span 2
    edit 5069 readonly
    static 5286 "-"
    edit 5066 readonly
    static 5289 "-"
    edit 5073
    edit 5076 readonly
end
row
  static - "Endenergiepreis in \u20ac/kWh" span 2 col 5
  edit 5282 readonly
row
  button 5284 "Energietr\u00e4gerkosten bearbeiten..." span 2
  button 5290 "Endenergiepreis als Vorschlagswert \u00fcbernehmen" span 3 hidden
row
  static 5299 "Vorschlagswert" span 8
row
  button 1 "OK" default col 7
  button 2 "Abbrechen"
