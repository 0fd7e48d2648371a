// the payables, cheque, cash-book and management reports
void RegistrarRelatoriosPagarCaixa()
{
}
