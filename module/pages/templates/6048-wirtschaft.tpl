# CWirtschaftDlg: the observation period above, the current variant's final energy and costs
# in two groups, the grid of every variant, the input aid ">>" with its hint "F8". The
# interest edit stays empty: the rate is a grid column.
dialog 6048 "Wirtschaftlichkeit" cols 12
groupbox - "Betrachtungszeitraum" cols 10
  row
    static - "Zeitraum"
    edit 5071
    static - "a"
    static - "Zins" col 5
    edit 5070
    static - "%/a"
end
groupbox 5270 "Endenergie" cols 3 span 5
  row
    static - "Heizung"
    edit 5066 readonly
    static - "kWh/a"
  row
    static - "L\u00fcftung"
    edit 5067 readonly
    static - "kWh/a"
  row
    static - "Trinkwasser"
    edit 5068 readonly
    static - "kWh/a"
  row
    static - "Hilfsenergie"
    edit 5069 readonly
    static - "kWh/a"
end
groupbox 5271 "Kosten" cols 3 span 5
  row
    static - "Kapitalkosten"
    edit 5072 readonly
    static - "\u20ac/a"
  row
    static - "Energiekosten"
    edit 5073 readonly
    static - "\u20ac/a"
  row
    static - "Unterhaltskosten"
    edit 5074 readonly
    static - "\u20ac/a"
  row
    static - "Akt. Energiekosten"
    edit 5075 readonly
    static - "\u20ac/a"
end
row
  custom 5267 class QuoGrid span 12 size 1270x200
row
  button 5291 ">>" bitmap
  static 5276 "F8" span 3
  button 1 "OK" default col 10
  button 2 "Abbrechen"
