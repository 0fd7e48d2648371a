// the sales by brand, group and species, the share statistics and the customer listings
void RegistrarRelatoriosEstatisticas()
{
}
