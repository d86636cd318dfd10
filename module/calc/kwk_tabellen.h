// Primary-energy factors of the fuel-cell heating device (product 12650) by specific heat
// demand and area, for heating lines and the hot-water lines they heat.
#pragma once

// The catalogue id of the fuel-cell heating device the tables belong to.
inline constexpr int kKwkProduktId = 12650;

// fp = the table value at (A [m²], q_h [kWh/(m²a)]) for product 12650, else fp unchanged
// and false. The table is chosen by the low-temperature and circulation flags; outside its
// keys it holds the edge value. The result is IsKwkTabellenbereich.
bool CalcKwkPrimaerenergiefaktor(double& fp, const double& qh, const double& A, bool niedertemperatur, bool zirkulation,
                                 int produktId, bool* pGehalten = nullptr);
// 100 ≤ A ≤ 400, q_h ≤ 150, q_h ≤ 100 from A = 300 on and q_h ≤ 75 at A = 400.
bool IsKwkTabellenbereich(const double& qh, const double& A);
