// The SINCO digital-audit files (IN 86/2001, layouts of ADE COFIS 25/2010):
// the thirteen record tables of the sixteen fixed-width files of c:\sinco\,
// one record type per file, and the field formats they share. Pure logic:
// the run (sinco_run.h) fills the lines, the record layer writes them.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>

#include <array>

namespace Sinco {

// the thirteen record types, named as the record classes of the layouts
const RegistroFixo::Registro &TNOTA();                    // saidas.txt, propria.txt (440)
const RegistroFixo::Registro &TItem();                    // saida_item.txt, propria_item.txt (302)
const RegistroFixo::Registro &TNOTA_FEDERAL();            // saida_compl.txt (123)
const RegistroFixo::Registro &TENTRADA();                 // entradas.txt (330)
const RegistroFixo::Registro &TENTRADA_ITEM();            // entrada_item.txt (315)
const RegistroFixo::Registro &TENTRADA_FEDERAL();         // entrada_compl.txt, propria_compl.txt (239)
const RegistroFixo::Registro &TParticipante();            // participante.txt (264)
const RegistroFixo::Registro &TProduto();                 // produto.txt (73)
const RegistroFixo::Registro &TNatureza();                // natureza.txt (59)
const RegistroFixo::Registro &TEXPORTACAO();              // exportacao.txt (48)
const RegistroFixo::Registro &TIMPORTACAO();              // importacao.txt (34)
const RegistroFixo::Registro &TECF_PROPRIA();             // ecf.txt (111)
const RegistroFixo::Registro &TECF_ITEM();                // ecf_compl.txt (126)

// the sixteen files a run writes, and the record of each
struct ArquivoSinco {
    const char *nome;
    const RegistroFixo::Registro &(*registro)();
};
const std::array<ArquivoSinco, 16> &ArquivosSinco();
const RegistroFixo::Registro &RegistroDoArquivo(const QString &nome);

// Field formats of the layouts. Each throws RegistroFixo::CampoInvalido
// when the value does not fit (a code or number is never cut).
// right-aligned, zero-filled ("1B" in 2 is "1B", 55 in 2 is "55")
QString ZerosEsquerda(const QString &texto, int largura);
// right-aligned, blank-filled
QString BrancosEsquerda(const QString &texto, int largura);
// "CLI", "FOR" or "TRA" and the register code in 11 digits
QString CodigoParticipante(const char *prefixo, long long codigo);
// an amount in `decimais` implied places, zero-filled to `largura` (the
// value must not be negative)
QString Montante(const Decimal &valor, int decimais, int largura);

// the participant's document of participante.txt: for a company (PESSOA
// "J") the digits of the CNPJ zero-filled on the right, otherwise the digits
// of the CPF; fourteen blanks for a customer or supplier abroad
QString DocumentoParticipante(const QString &pessoa, const QString &cnpj, const QString &cpf, bool exterior);
// whether a customer's or supplier's country is abroad: a country named,
// and not Brazil (a city without a country is taken as Brazilian)
bool Exterior(const QString &pais);

} // namespace Sinco
#pragma GCC visibility pop
