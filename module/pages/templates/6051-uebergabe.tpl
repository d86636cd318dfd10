# CUebergabeDlg: storeys, window share and U-value and the target q_h of the equivalent
# building; the result texts 5277, 5278, 5282 and 5281 are filled by the exchange.
dialog 6051 "\u00c4quivalentes Geb\u00e4ude" cols 4
groupbox - "Geb\u00e4udegeometrie" cols 4
  row
    static - "Geschossanzahl"
    edit 5272
    static 5277 "Kantenl\u00e4nge" span 2
  row
    static 5278 "Geb\u00e4udeh\u00f6he" col 3 span 2
  row
    static 5282 "Nutzfl\u00e4che / Wohnfl\u00e4che" span 4
end
groupbox - "Fenster" cols 4
  row
    static - "Fassadenanteil"
    edit 5273
  row
    static - "U-Wert Fenster"
    edit 5275
    button 5279 "..."
  row
    static - "Typische Werte bis Baualtersklasse 1994:" span 4
  row
    static - "Holz-Einfachverglasung:  5.0 W/(m\u00b2K)" span 4
  row
    static - "Holz-Doppelverglasung:  2.7 W/(m\u00b2K)" span 4
  row
    static - "Kunststsoff-Isolierverglasung  3.0 W/(m\u00b2K)" span 4
  row
    static - "Alu-/Stahl-Isolierverglasung:  4.3 W/(m\u00b2K)" span 4
end
groupbox - "Heizw\u00e4rmebedarf" cols 4
  row
    static - "spez. Heizw\u00e4rmebedarf"
    edit 5280
    static 5281 "kum. Heizw\u00e4rmebedarf" span 2
  row
    static - "Der Jahres-Heizw\u00e4rmebedarf entspricht der j\u00e4hrlichen Endenergie abz\u00fcglich Verteilungs-, Speicherungs- und Erzeugerverlusten" span 4
end
row
  button 1 "Erzeugen" default col 3
  button 2 "Abbrechen"
