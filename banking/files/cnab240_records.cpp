#include "cnab240_records.h"

#include "record_base.h"
#include "remittance_common.h"

#include "core/utils/text_routines.h"

using RegistroFixo::Campo;
using RegistroFixo::Linha;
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
                                          {"data da multa", 67, 8, N, 0, ""},
                                          {"multa", 75, 15, N, 0, ""},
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
                             {"valor total", 24, 18, V, 2},
                             {"reservado 2", 42, 189, N, 0, ""},
                             {"reservado 3", 231, 10, A, 0, ""}});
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

QString NossoNumeroSicoob(int fatura, int parcela)
{
    const QString numero = QString::number(fatura);
    if (numero.size() > 9)
        throw RegistroFixo::CampoInvalido(
            QStringLiteral("A fatura %1 não cabe nas 9 posições do nosso número").arg(fatura));
    const QString digito = TSicoob::DigitoNossoNumero(numero.rightJustified(10, QLatin1Char('0'))).left(1);
    return numero.rightJustified(9, QLatin1Char('0')) + digito +
           QString::number(parcela).rightJustified(2, QLatin1Char('0')) + QStringLiteral("011") + QString(5, QLatin1Char(' '));
}

} // namespace cnab240

int BancoDaFamilia(FamiliaCNAB240 f)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return 756;
    case FamiliaCNAB240::Caixa:
        return 104;
    case FamiliaCNAB240::Itau:
        return 341;
    case FamiliaCNAB240::BancoBrasil:
        return 1;
    }
    return 0;
}

QString NomeBancoDaFamilia(FamiliaCNAB240 f)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return QStringLiteral("SICOOB");
    case FamiliaCNAB240::Caixa:
        return QStringLiteral("CAIXA ECONOMICA FEDERAL");
    case FamiliaCNAB240::Itau:
        return QStringLiteral("BANCO ITAU S.A.");
    case FamiliaCNAB240::BancoBrasil:
        return QStringLiteral("BANCO DO BRASIL S.A.");
    }
    return {};
}

namespace
{

// a check digit as the records hold it: "0" when there is none
QString digito(const QString &d)
{
    const QString t = d.trimmed().toUpper();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString nossoNumero(FamiliaCNAB240 f, const ParcelaRemessa &p)
{
    switch (f) {
    case FamiliaCNAB240::Sicoob:
        return cnab240::NossoNumeroSicoob(p.fatura, p.parcela);
    case FamiliaCNAB240::Caixa:
        return QString::number(p.fatura).leftJustified(20, QLatin1Char('0'));
    case FamiliaCNAB240::Itau:
        return p.convenio.trimmed();
    case FamiliaCNAB240::BancoBrasil:
        return p.convenio.trimmed().rightJustified(7, QLatin1Char('0')) +
               QString::number(p.fatura).rightJustified(10, QLatin1Char('0')) + QStringLiteral("   ");
    }
    return {};
}

} // namespace

void EscreverRemessaCNAB240(RegistroFixo::ArquivoSaida &arquivo, FamiliaCNAB240 familia,
                            const CabecalhoCNAB240 &cab, const std::vector<ParcelaRemessa> &parcelas)
{
    const bool sicoob = familia == FamiliaCNAB240::Sicoob;
    const long long bancoFamilia = sicoob ? cab.banco : BancoDaFamilia(familia);
    const QString cnpj = SomenteNumeros(cab.empresaCNPJ);

    Linha h = cnab240::Header().nova();
    h.set("banco", bancoFamilia)
        .set("CNPJ", cnpj)
        .set("convênio", cab.formularioCobranca ? QString() : (sicoob ? cab.convenio.trimmed() : cab.convenioFixo.trimmed()))
        .set("agência", cab.agencia.trimmed())
        .set("dígito da agência", digito(cab.agenciaDigito))
        .set("conta", cab.formularioCobranca ? cab.cedente.trimmed() : cab.conta.trimmed())
        .set("dígito da conta", digito(cab.formularioCobranca ? cab.cedenteDigito : cab.contaDigito))
        .set("empresa", cab.empresaRazao.trimmed())
        .set("nome do banco", NomeBancoDaFamilia(familia))
        .set("data de geração", cab.geracao)
        .set("sequência", (long long)cab.sequencia);
    if (cab.formularioCobranca)
        h.set("hora de geração", cab.hora.toString(QStringLiteral("HHmmss"))).set("versão do layout", QStringLiteral("081"));
    arquivo.gravar(cnab240::Header(), h);

    Linha hl = cnab240::HeaderLote().nova();
    hl.set("banco", bancoFamilia)
        .set("CNPJ", cnpj)
        .set("convênio", cab.convenio.trimmed())
        .set("agência", cab.agencia.trimmed())
        .set("dígito da agência", digito(cab.agenciaDigito))
        .set("conta", cab.conta.trimmed())
        .set("dígito da conta", digito(cab.contaDigito))
        .set("empresa", cab.empresaRazao)
        .set("número da remessa", (long long)cab.sequencia);
    arquivo.gravar(cnab240::HeaderLote(), hl);

    long long sequencia = 0;
    Decimal total;
    long long bancoUltimo = bancoFamilia;
    for (const ParcelaRemessa &p : parcelas) {
        try {
            const long long banco = sicoob ? p.banco : bancoFamilia;
            bancoUltimo = banco;
            Linha lp = cnab240::SegmentoP().nova();
            lp.set("banco", banco)
                .set("sequência", ++sequencia)
                .set("agência", p.agencia.trimmed())
                .set("dígito da agência", digito(p.agenciaDigito))
                .set("conta", p.conta.trimmed())
                .set("dígito da conta", digito(p.contaDigito))
                .set("nosso número", nossoNumero(familia, p))
                .set("número do documento", (long long)p.fatura)
                .set("vencimento", p.vencimento)
                .set("valor", ArredondarDinheiro(p.valor))
                .set("emissão", p.emissao)
                .set("uso da empresa", (long long)p.fatura);
            if (familia == FamiliaCNAB240::Caixa)
                lp.set("dias para protesto", QStringLiteral("05"));
            if (cab.formularioCobranca)
                lp.set("cadastramento", QStringLiteral("0"))
                    .set("distribuição", QStringLiteral("2"))
                    .set("data de juros", p.vencimento)
                    .set("juros", ArredondarDinheiro(p.juroMora))
                    .set("dias para protesto", QStringLiteral("05"));
            arquivo.gravar(cnab240::SegmentoP(), lp);
            total += ArredondarDinheiro(p.valor);

            const bool juridica = p.clientePessoa == QLatin1String("J");
            const QString cep = SomenteNumeros(p.clienteCEP).left(8);
            Linha lq = cnab240::SegmentoQ().nova();
            lq.set("banco", banco)
                .set("sequência", ++sequencia)
                .set("tipo de inscrição", juridica ? 2LL : 1LL)
                .set("inscrição", SomenteNumeros(juridica ? p.clienteCNPJ : p.clienteCPF).left(14))
                .set("nome", p.clienteNome)
                .set("endereço", p.clienteEndereco)
                .set("bairro", p.clienteBairro)
                .set("CEP", cep.left(5))
                .set("sufixo do CEP", cep.mid(5))
                .set("cidade", p.clienteCidade)
                .set("UF", p.clienteUF);
            if (!sicoob)
                lq.set("reservado 2", QStringLiteral("12345678"));
            arquivo.gravar(cnab240::SegmentoQ(), lq);

            Linha lr = cnab240::SegmentoR().nova();
            lr.set("banco", banco).set("sequência", ++sequencia);
            arquivo.gravar(cnab240::SegmentoR(), lr);
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.motivo()));
        }
    }

    Linha tl = cnab240::TrailerLote().nova();
    tl.set("banco", bancoUltimo).set("quantidade de registros", sequencia + 2).set("valor total", total);
    arquivo.gravar(cnab240::TrailerLote(), tl);
    Linha t = cnab240::Trailer().nova();
    t.set("banco", bancoUltimo).set("quantidade de registros", sequencia + 4);
    arquivo.gravar(cnab240::Trailer(), t);
}
