// The reads of the GIAM file: the company's registration, the month's ICMS
// assessment row, its ICMS adjustment entries and the inbound and outbound
// book rows of the month by CFOP.
#pragma once
#pragma GCC visibility push(default)

#include "giam_file.h"

class Connection;

QString InscricaoEmpresaGIAM(Connection &c, int empresa);
// none when the month was not assessed
std::optional<ApuracaoGIAM> LerApuracaoGIAM(Connection &c, int empresa, int mes, int ano);
// the entries of adjustment codes of tax 1 (ICMS) dated in the period, in date order
QList<AjusteGIAM> LerAjustesGIAM(Connection &c, int empresa, const QDate &inicio, const QDate &fim);
// the inbound rows (not cancelled) by CFOP and the outbound ones (not
// cancelled, not a fiscal-printer summary) by the CFOP's description
void LerTotaisGIAM(Connection &c, int empresa, const QDate &inicio, const QDate &fim, DadosGIAM &dados);
#pragma GCC visibility pop
