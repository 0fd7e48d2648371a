// the sales reports, statistics and customer listings
void RegistrarRelatoriosVendas()
{
}
