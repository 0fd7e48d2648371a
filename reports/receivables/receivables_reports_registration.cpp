// the receivables reports
void RegistrarRelatoriosReceber()
{
}
