# CKalmDiagrammeProduktePage: the six filter lists, the diagram's picture and description,
# its expenditure figure, the navigation, the sort mode and the product choices.
page 6027 "Anlagen-Auswahl" cols 6
row
  static - "W\u00e4rmeerzeugung und Energietr\u00e4ger\nf\u00fcr das Heizsystem" span 2 size 196x30
  combo 5026 span 4 droplist ownerdraw vscroll
row
  static - "W\u00e4rmeerzeugung und Energietr\u00e4ger\nf\u00fcr die Trinkwassererw\u00e4rmung" span 2 size 196x30
  combo 5027 span 4 droplist ownerdraw vscroll
row
  static - "Solaranlagen" span 2
  combo 5028 span 4 droplist ownerdraw vscroll
row
  static - "L\u00fcftungsanlagen" span 2
  combo 5029 span 4 droplist ownerdraw vscroll
row
  static - "W\u00e4rme\u00fcbergabe an den Raum" span 2
  combo 5030 span 4 droplist ownerdraw vscroll
row
  static - "Anordnung der zentralen Kompo-\nnenten der Anlagentechnik" span 2 size 196x30
  combo 5031 span 4 droplist ownerdraw vscroll
row
  static 5052 "" span 3
row
  custom 5053 class CquoImageWnd span 3 size 270x276
  edit 5054 span 3 multiline readonly vscroll size 290x276
row
  static - "Anlagen-Aufwandszahl = " span 2
  edit 5020 readonly
  static 5085 "" bitmap
  static 5194 ""
row
  button 5086 "" bitmap
  button 5087 "" bitmap
  button 5088 "" bitmap
  button 5089 "" bitmap
  button 5304 "Zur\u00fccksetzen" span 2
row
  radio 5359 "keine Sortierung" group sortierung span 2
  radio 5360 "Aufwandszahl fallend sortiert" group sortierung span 2
  radio 5361 "Aufwandszahl steigend sortiert" group sortierung span 2
row
  button 5191 "W\u00e4rmeerzeuger..."
  button 5193 "Speicher..."
  button 5047 "Solar..."
  button 5198 "Thermostatventil..."
  button 5114 "\u00dcbergabe an detaillierte Eingabe ->" span 2
