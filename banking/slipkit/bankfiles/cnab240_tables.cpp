#include "banking/slipkit/bankfiles/cnab240_tables.h"

using RegistroFixo::Campo;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace cnab240 {

namespace
{

constexpr Tipo A = Tipo::Alfa;
constexpr Tipo N = Tipo::Numerico;
constexpr Tipo D = Tipo::Data;
constexpr Tipo V = Tipo::Valor;

// fields 1 to 7 of the three detail segments
std::vector<Campo> detalhe(const char *segmento, std::vector<Campo> resto)
{
    std::vector<Campo> c = {{"banco", 1, 3, N},
                            {"lote", 4, 4, N, 0, "0001"},
                            {"registro", 8, 1, N, 0, "3"},
                            {"sequência", 9, 5, N},
                            {"segmento", 14, 1, A, 0, segmento},
                            {"reservado", 15, 1, A, 0, ""},
                            {"movimento", 16, 2, N, 0, "01"}};
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// The positions 1-17 every detail segment of a CNAB 240 return begins
// with, followed by the segment's own fields
std::vector<RegistroFixo::Campo> inicioRetorno(std::vector<RegistroFixo::Campo> proprios)
{
    std::vector<RegistroFixo::Campo> c = {
        {"banco", 1, 3, A, 0, ""},    {"lote", 4, 4, A, 0, ""},     {"tipo", 8, 1, A, 0, ""},       {"sequencia", 9, 5, A, 0, ""},
        {"segmento", 14, 1, A, 0, ""}, {"branco1", 15, 1, A, 0, ""}, {"movimento", 16, 2, A, 0, ""},
    };
    c.insert(c.end(), proprios.begin(), proprios.end());
    return c;
}

} // namespace

const Registro &Header()
{
    static const Registro r("CNAB 240 header de arquivo", 240,
                            {{"banco", 1, 3, N},
                             {"lote", 4, 4, N, 0, "0000"},
                             {"registro", 8, 1, N, 0, "0"},
                             {"reservado 1", 9, 9, A, 0, ""},
                             {"tipo de inscrição", 18, 1, N, 0, "2"},
                             {"CNPJ", 19, 14, N},
                             {"convênio", 33, 20, A},
                             {"agência", 53, 5, N},
                             {"dígito da agência", 58, 1, A},
                             {"conta", 59, 12, N},
                             {"dígito da conta", 71, 1, A},
                             {"dígito agência/conta", 72, 1, A, 0, ""},
                             {"empresa", 73, 30, A, 0, nullptr, true},
                             {"nome do banco", 103, 30, A},
                             {"reservado 2", 133, 10, A, 0, ""},
                             {"código remessa", 143, 1, N, 0, "1"},
                             {"data de geração", 144, 8, D},
                             {"hora de geração", 152, 6, N, 0, "000000"},
                             {"sequência", 158, 6, N},
                             {"versão do layout", 164, 3, N, 0, "084"},
                             {"densidade", 167, 5, N, 0, "00000"},
                             {"reservado banco", 172, 20, A, 0, ""},
                             {"reservado empresa", 192, 20, N, 0, ""},
                             {"reservado 3", 212, 29, N, 0, ""}});
    return r;
}

const Registro &HeaderLote()
{
    static const Registro r("CNAB 240 header de lote", 240,
                            {{"banco", 1, 3, N},
                             {"lote", 4, 4, N, 0, "0001"},
                             {"registro", 8, 1, N, 0, "1"},
                             {"operação", 9, 1, A, 0, "R"},
                             {"serviço", 10, 2, N, 0, "01"},
                             {"reservado 1", 12, 2, A, 0, ""},
                             {"versão do layout", 14, 3, N, 0, "043"},
                             {"reservado 2", 17, 1, A, 0, ""},
                             {"tipo de inscrição", 18, 1, N, 0, "2"},
                             {"CNPJ", 19, 15, N},
                             {"convênio", 34, 20, A},
                             {"agência", 54, 5, N},
                             {"dígito da agência", 59, 1, A},
                             {"conta", 60, 12, N},
                             {"dígito da conta", 72, 1, A},
                             {"dígito agência/conta", 73, 1, A, 0, ""},
                             {"empresa", 74, 30, A, 0, nullptr, true},
                             {"mensagem 1", 104, 40, A, 0, ""},
                             {"mensagem 2", 144, 40, A, 0, ""},
                             {"número da remessa", 184, 8, N},
                             {"data de gravação", 192, 8, N, 0, "00000000"},
                             {"data do crédito", 200, 8, A, 0, ""},
                             {"reservado 3", 208, 33, N, 0, ""}});
    return r;
}

const Registro &SegmentoP()
{
    static const Registro r("CNAB 240 segmento P", 240,
                            detalhe("P", {{"agência", 18, 5, N},
                                          {"dígito da agência", 23, 1, A},
                                          {"conta", 24, 12, N},
                                          {"dígito da conta", 36, 1, A},
                                          {"dígito agência/conta", 37, 1, A, 0, ""},
                                          {"nosso número", 38, 20, A},
                                          {"carteira", 58, 1, N, 0, "1"},
                                          {"cadastramento", 59, 1, N, 0, "1"},
                                          {"tipo de documento", 60, 1, A, 0, "1"},
                                          {"emissão do boleto", 61, 1, N, 0, "1"},
                                          {"distribuição", 62, 1, A, 0, "1"},
                                          {"número do documento", 63, 15, N},
                                          {"vencimento", 78, 8, D},
                                          {"valor", 86, 15, V, 2},
                                          {"agência cobradora", 101, 5, N, 0, "00000"},
                                          {"dígito da cobradora", 106, 1, A, 0, ""},
                                          {"espécie", 107, 2, N, 0, "02"},
                                          {"aceite", 109, 1, A, 0, "N"},
                                          {"emissão", 110, 8, D},
                                          {"código de juros", 118, 1, N, 0, "1"},
                                          {"data de juros", 119, 8, D, 0, ""},
                                          {"juros", 127, 15, V, 2, ""},
                                          {"código de desconto", 142, 1, N, 0, "0"},
                                          {"data de desconto", 143, 8, D, 0, ""},
                                          {"desconto", 151, 15, V, 2, ""},
                                          {"IOF", 166, 15, V, 2, ""},
                                          {"abatimento", 181, 15, V, 2, ""},
                                          {"uso da empresa", 196, 25, N},
                                          {"código de protesto", 221, 1, N, 0, "1"},
                                          {"dias para protesto", 222, 2, N, 0, "06"},
                                          {"código de baixa", 224, 1, N, 0, "0"},
                                          {"dias para baixa", 225, 3, N, 0, ""},
                                          {"moeda", 228, 2, N, 0, "09"},
                                          {"contrato", 230, 10, N, 0, ""},
                                          {"uso livre", 240, 1, A, 0, "0"}}));
    return r;
}

const Registro &SegmentoQ()
{
    static const Registro r("CNAB 240 segmento Q", 240,
                            detalhe("Q", {{"tipo de inscrição", 18, 1, N},
                                          {"inscrição", 19, 15, N},
                                          {"nome", 34, 40, A, 0, nullptr, true},
                                          {"endereço", 74, 40, A, 0, nullptr, true},
                                          {"bairro", 114, 15, A, 0, nullptr, true},
                                          {"CEP", 129, 5, N},
                                          {"sufixo do CEP", 134, 3, N},
                                          {"cidade", 137, 15, A, 0, nullptr, true},
                                          {"UF", 152, 2, A},
                                          {"tipo do avalista", 154, 1, N, 0, "0"},
                                          {"inscrição do avalista", 155, 15, N, 0, ""},
                                          {"nome do avalista", 170, 40, A, 0, ""},
                                          {"banco correspondente", 210, 3, N, 0, ""},
                                          {"nosso número no correspondente", 213, 20, A, 0, ""},
                                          {"reservado 2", 233, 8, A, 0, "00000000"}}));
    return r;
}

const Registro &SegmentoR()
{
    static const Registro r("CNAB 240 segmento R", 240,
                            detalhe("R", {{"código do desconto 2", 18, 1, N, 0, "0"},
                                          {"data do desconto 2", 19, 8, N, 0, ""},
                                          {"desconto 2", 27, 15, N, 0, ""},
                                          {"código do desconto 3", 42, 1, N, 0, "0"},
                                          {"data do desconto 3", 43, 8, N, 0, ""},
                                          {"desconto 3", 51, 15, N, 0, ""},
                                          {"código da multa", 66, 1, N, 0, "0"},
                                          {"data da multa", 67, 8, D, 0, ""},
                                          {"multa", 75, 15, V, 2, ""},
                                          {"informação ao pagador", 90, 10, A, 0, ""},
                                          {"mensagem 3", 100, 40, A, 0, ""},
                                          {"mensagem 4", 140, 40, A, 0, ""},
                                          {"reservado 2", 180, 20, N, 0, ""},
                                          {"ocorrência do pagador", 200, 8, N, 0, ""},
                                          {"banco do débito", 208, 3, N, 0, ""},
                                          {"agência do débito", 211, 5, N, 0, ""},
                                          {"dígito da agência do débito", 216, 1, A, 0, ""},
                                          {"conta do débito", 217, 12, N, 0, ""},
                                          {"dígito da conta do débito", 229, 1, A, 0, ""},
                                          {"dígito do débito", 230, 1, A, 0, ""},
                                          {"aviso de débito", 231, 1, N, 0, "0"},
                                          {"reservado 3", 232, 9, N, 0, ""}}));
    return r;
}

const Registro &TrailerLote()
{
    static const Registro r("CNAB 240 trailer de lote", 240,
                            {{"banco", 1, 3, N},
                             {"lote", 4, 4, N, 0, "0001"},
                             {"registro", 8, 1, N, 0, "5"},
                             {"reservado 1", 9, 9, A, 0, ""},
                             {"quantidade de registros", 18, 6, N},
                             // the simple collection: its titles and their total
                             {"quantidade de títulos", 24, 6, N},
                             {"valor total", 30, 17, V, 2},
                             // the other collection kinds (bound, pledged,
                             // discounted): none is sent
                             {"reservado 2", 47, 69, N, 0, ""},
                             {"aviso de lançamento", 116, 8, A, 0, ""},
                             {"reservado 3", 124, 117, A, 0, ""}});
    return r;
}

const Registro &Trailer()
{
    static const Registro r("CNAB 240 trailer de arquivo", 240,
                            {{"banco", 1, 3, N},
                             {"lote", 4, 4, N, 0, "9999"},
                             {"registro", 8, 1, N, 0, "9"},
                             {"reservado 1", 9, 9, A, 0, ""},
                             {"quantidade de lotes", 18, 6, N, 0, "000001"},
                             {"quantidade de registros", 24, 6, N},
                             {"quantidade de contas", 30, 6, N, 0, "000000"},
                             {"reservado 2", 36, 205, A, 0, ""}});
    return r;
}

void CabecalhoSIGCB(RegistroFixo::Linha &h, bool arquivo, const QString &beneficiario, const QDate &geracao,
                    const QTime &hora)
{
    h.set("banco", QStringLiteral("104"))
        .set("conta", beneficiario + QString(6, QLatin1Char('0')))
        .set("dígito da conta", QStringLiteral("0"))
        .set("dígito agência/conta", QStringLiteral("0"));
    if (arquivo) {
        h.set("convênio", QString(20, QLatin1Char('0')))
            .set("nome do banco", QStringLiteral("CAIXA ECONOMICA FEDERAL"))
            .set("data de geração", geracao)
            .set("hora de geração", hora.isValid() ? hora.toString(QStringLiteral("hhmmss")) : QStringLiteral("000000"))
            .set("versão do layout", QStringLiteral("050"))
            .setComoEsta("reservado 3", QString(29, QLatin1Char(' ')));
    } else {
        h.set("convênio", beneficiario + QString(14, QLatin1Char('0')))
            .set("reservado 1", QStringLiteral("00"))
            .set("versão do layout", QStringLiteral("030"))
            .set("data de gravação", RegistroFixo::TextoData(geracao, 8))
            .set("data do crédito", RegistroFixo::TextoData(geracao, 8))
            .setComoEsta("reservado 3", QString(33, QLatin1Char(' ')));
    }
}

// FEBRABAN CNAB 240 collection return, segment T
const Registro &SegmentoT()
{
    static const Registro r("segmento T do retorno", 240,
                            inicioRetorno({
                                {"agencia", 18, 5, A, 0, ""},
                                {"digito_agencia", 23, 1, A, 0, ""},
                                {"conta", 24, 12, A, 0, ""},
                                {"digito_conta", 36, 1, A, 0, ""},
                                {"digito_agencia_conta", 37, 1, A, 0, ""},
                                {"nosso_numero", 38, 20, A, 0, ""},
                                {"carteira", 58, 1, A, 0, ""},
                                {"documento", 59, 15, A, 0, ""},
                                {"vencimento", 74, 8, A, 0, ""},
                                {"valor_titulo", 82, 15, V, 2},
                                {"banco_cobrador", 97, 3, A, 0, ""},
                                {"agencia_cobradora", 100, 5, A, 0, ""},
                                {"digito_agencia_cobradora", 105, 1, A, 0, ""},
                                {"uso_empresa", 106, 25, A, 0, ""},
                                {"moeda", 131, 2, A, 0, ""},
                                {"tipo_inscricao_pagador", 133, 1, A, 0, ""},
                                {"inscricao_pagador", 134, 15, A, 0, ""},
                                {"nome_pagador", 149, 40, A, 0, ""},
                                {"contrato", 189, 10, A, 0, ""},
                                {"tarifa", 199, 15, V, 2},
                                {"motivos", 214, 10, A, 0, ""},
                                {"uso_febraban", 224, 17, A, 0, ""},
                            }));
    return r;
}

// segment U, which follows the T of the same title with what was paid
const Registro &SegmentoU()
{
    static const Registro r("segmento U do retorno", 240,
                            inicioRetorno({
                                {"juros", 18, 15, V, 2},
                                {"desconto", 33, 15, V, 2},
                                {"abatimento", 48, 15, V, 2},
                                {"iof", 63, 15, V, 2},
                                {"valor_pago", 78, 15, V, 2},
                                {"valor_liquido", 93, 15, V, 2},
                                {"outras_despesas", 108, 15, V, 2},
                                {"outros_creditos", 123, 15, V, 2},
                                {"data_ocorrencia", 138, 8, D},
                                {"data_credito", 146, 8, D},
                                {"resto", 154, 87, A, 0, ""},
                            }));
    return r;
}

} // namespace cnab240
