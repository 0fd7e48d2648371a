// the fiscal books and reports
void RegistrarRelatoriosFiscais()
{
}
