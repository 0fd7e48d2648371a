// the purchase, price-list, stock, service-order and production reports
void RegistrarRelatoriosEstoque()
{
}
