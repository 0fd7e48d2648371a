// The detail of SICOOB's CNAB 400 return, read once for both of its readers:
// the program's own return settlement and the slip kit's return reading.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace sicoob400 {

// the return's header and its type 1 detail (400 characters each), of the
// description sicoob/cnab400_retorno.json
const RegistroFixo::Registro &HeaderRetorno();
const RegistroFixo::Registro &DetalheRetorno();

// One detail of the return. The texts stand as on the line (blanks kept);
// a date of zeros or blanks is invalid; an amount of blanks is zero.
struct DetalheRetornoSicoob {
    int linha = 0; // from 1
    QString tipoInscricao, inscricao, prefixo, digitoPrefixo, conta, controle, nossoNumero, codigoBaixa, carteira,
        movimento, numeroTitulo;
    // the payer's name, where the slip kit reads it (over the payer's registration)
    QString pagador;
    QDate dataMovimento, dataCredito;
    Decimal valorTitulo, tarifa, outrasDespesas, iofDesconto, abatimento, descontoConcedido, valorRecebido, juros,
        outrosRecebimentos, descontos;
};

// The refusal of a record of another length than the layout's 400: its
// line (from 1), the length it has, what it is ("detalhe", "header").
QString MensagemTamanhoRetorno(int linha, int tamanho, const QString &registro);

// Every type 1 detail after the first line (the header), other records
// passed over, the last line included. Throws RegistroFixo::CampoInvalido
// for a detail that is not exactly 400 characters long (naming its line,
// its length and the layout's) or holds a bad date or amount ("Linha N do
// retorno: ...").
std::vector<DetalheRetornoSicoob> LerDetalhesRetorno(const QStringList &linhas);

} // namespace sicoob400
#pragma GCC visibility pop
