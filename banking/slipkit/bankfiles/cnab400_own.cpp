#include "banking/slipkit/bankfiles/cnab400_own.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"
#include "banking/slipkit/slip_bank.h"

#include <map>

using namespace arquivos_kit;
using namespace registros_kit;

namespace arquivos_proprios {
namespace {

struct Banco {
    int numero;
    const char *codigo;
    const char *nome; // the class's bank name, in messages
};

constexpr Banco kBancos[] = {
    {21, "021", "BANESTES"},
    {275, "275", "Banco Real S.A."},
    {389, "389", "Banco Mercantil Brasil"},
    {479, "479", "Bank Boston"},
};

const Banco &banco(int numero)
{
    for (const Banco &b : kBancos)
        if (b.numero == numero)
            return b;
    throw ErroBoleto(QStringLiteral("O banco %1 não tem arquivo CNAB 400 próprio no kit").arg(numero));
}

QString codigoDe(const Banco &b) { return QString::fromLatin1(b.codigo); }
QString nomeDe(const Banco &b) { return QString::fromUtf8(b.nome); }

// ------------------------------------------------------------- the codes

QString comandoReal(TTipoOcorrencia t)
{
    switch (t) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("17");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaAlterarNumeroControle: return QStringLiteral("07");
    default:
        throw ErroBoleto(QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."));
    }
}

QString especieReal(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
    case edDuplicataRural: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return QStringLiteral("99");
    }
}

QString comandoBoston(TTipoOcorrencia t)
{
    switch (t) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("71");
    case toRemessaCancelarDesconto: return QStringLiteral("72");
    case toRemessaAlterarVencimento: return QStringLiteral("74");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("14");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    default:
        throw ErroBoleto(QStringLiteral("Ocorrência não disponível para %1").arg(QStringLiteral("Bank Boston")));
    }
}

QString especieBoston(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataServico: return QStringLiteral("DS");
    case edMensalidadeEscolar:
    case edRecibo: return QStringLiteral("RE");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaSeguro: return QStringLiteral("NS");
    default: return QStringLiteral("OT");
    }
}

TTipoOcorrencia ocorrenciaBoston(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 9:
    case 90: return toRetornoBaixado;
    case 10: case 14: case 16: case 18: case 20: case 21: case 23: case 26: case 28: case 30: case 32:
        return toRetornoComandoRecusado;
    case 11: return toRetornoTituloEmSer;
    case 13: return toRetornoVencimentoAlterado;
    case 15: return toRetornoProtestado;
    case 17: return toRetornoAbatimentoConcedido;
    case 19: return toRetornoProtestoSustado;
    case 22: return toRetornoAbatimentoCancelado;
    case 24: return toRetornoLiquidadoEmCartorio;
    case 25: return toRetornoDadosAlterados;
    case 29: return toRetornoLiquidadoParcialmente;
    case 31: return toRetornoJurosDispensados;
    case 33: return toRetornoEncaminhadoACartorio;
    case 36: return toRetornoDespesasProtesto;
    case 91: return toRetornoBaixaSolicitada;
    case 92: return toRetornoBaixaPorProtesto;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Banco Real's registration number: a person's CPF as nine digits, "000"
// and its two check digits; anyone else's number as it is
QString inscricaoReal(const TgbPessoa &p)
{
    if (p.TipoInscricao == tiPessoaFisica && p.NumeroCPFCGC.size() == 11)
        return p.NumeroCPFCGC.left(9) + QStringLiteral("000") + p.NumeroCPFCGC.mid(9, 2);
    return FormatarCampo(p.NumeroCPFCGC, 14, false, QLatin1Char('0'));
}

// the protest days of Banco Real: fewer than 4 (or no protest date) "00"
QString diasProtesto(const TgbTitulo &t)
{
    if (!t.DataProtesto.isValid() || !t.DataVencimento.isValid())
        return QStringLiteral("00");
    const qint64 dias = t.DataVencimento.daysTo(t.DataProtesto);
    return dias < 4 ? QStringLiteral("00") : QString::number(dias);
}

// the payer's address block that three of the banks write at 219-351
void sacado(std::vector<F> &f)
{
    f.insert(f.end(), {campo("TIPO_SACADO", 219, 220), campo("INSCRICAO_SACADO", 221, 234), campo("NOME_SACADO", 235, 274),
                       campo("ENDERECO", 275, 314), campo("BAIRRO", 315, 326), campo("CEP", 327, 334),
                       campo("CIDADE", 335, 349), campo("UF", 350, 351)});
}

// -------------------------------------------------------- record tables

struct Registros {
    Registro cabecalho, detalhe, trailer;
};

Registros montar(int numero)
{
    switch (numero) {
    case 21:
        return {registro("cabeçalho", {constante("REMESSA", 1, 11, "01REMESSA01"), campo("SERVICO", 12, 26),
                                       campo("CONTA", 27, 36), campo("DIGITO_CONTA", 37, 37), branco("B1", 38, 46),
                                       campo("NOME_CEDENTE", 47, 76), campo("BANCO", 77, 79), campo("NOME_BANCO", 80, 87),
                                       branco("B2", 88, 94), data("DATA", 95, 100), branco("B3", 101, 394),
                                       constante("SEQUENCIA", 395, 400, "000001")}),
                [] {
                    std::vector<F> f = {constante("TIPO", 1, 1, "1"), campo("TIPO_CEDENTE", 2, 3),
                                        campo("INSCRICAO_CEDENTE", 4, 17), campo("CONTA", 18, 27),
                                        campo("DIGITO_CONTA", 28, 28), branco("B1", 29, 37), campo("SEU_NUMERO", 38, 62),
                                        campo("NOSSO_NUMERO", 63, 70), campo("DIGITO_NOSSO", 71, 72), branco("B2", 73, 88),
                                        zero("Z1", 89, 92), branco("B3", 93, 107), campo("CARTEIRA", 108, 108),
                                        constante("COMANDO", 109, 110, "01"), campo("DOCUMENTO", 111, 120),
                                        data("VENCIMENTO", 121, 126), zero("Z2", 127, 129), valor("VALOR", 130, 139),
                                        campo("BANCO_COBRADOR", 140, 142), zero("Z3", 143, 147),
                                        constante("ESPECIE", 148, 149, "05"), constante("ACEITE", 150, 150, "N"),
                                        data("EMISSAO", 151, 156), constante("INSTRUCAO", 157, 161, "00009"),
                                        zero("Z4", 162, 173), branco("B4", 174, 179), zero("Z5", 180, 218)};
                    sacado(f);
                    f.insert(f.end(), {campo("INSTRUCOES", 352, 391), zero("Z6", 392, 394), campo("SEQUENCIA", 395, 400)});
                    return registro("detalhe", f);
                }(),
                registro("trailer", {constante("TIPO", 1, 1, "9"), branco("B1", 2, 394), campo("SEQUENCIA", 395, 400)})};
    case 275:
        return {registro("cabeçalho", {constante("ZERO", 1, 1, "0"), campo("SERVICO", 2, 26), zero("Z1", 27, 27),
                                       campo("AGENCIA", 28, 31), zero("Z2", 32, 32), campo("CONTA", 33, 39),
                                       branco("B1", 40, 46), campo("NOME_CEDENTE", 47, 76), campo("BANCO", 77, 79),
                                       campo("NOME_BANCO", 80, 94), data("DATA", 95, 100),
                                       constante("DENSIDADE", 101, 108, "01600BPI"), branco("B2", 109, 394),
                                       constante("SEQUENCIA", 395, 400, "000001")}),
                [] {
                    std::vector<F> f = {constante("TIPO", 1, 1, "1"), campo("TIPO_CEDENTE", 2, 3),
                                        campo("INSCRICAO_CEDENTE", 4, 17), zero("Z1", 18, 18), campo("AGENCIA", 19, 22),
                                        zero("Z2", 23, 23), campo("CONTA", 24, 30), branco("B1", 31, 37),
                                        campo("SEU_NUMERO", 38, 62), zero("Z3", 63, 64), campo("NOSSO_NUMERO", 65, 71),
                                        zero("Z4", 72, 88), branco("B2", 89, 95), zero("Z5", 96, 104),
                                        branco("B3", 105, 107), campo("CARTEIRA", 108, 108), campo("COMANDO", 109, 110),
                                        campo("DOCUMENTO", 111, 120), data("VENCIMENTO", 121, 126),
                                        valor("VALOR", 127, 139), campo("BANCO_COBRADOR", 140, 142), zero("Z6", 143, 147),
                                        campo("ESPECIE", 148, 149), campo("ACEITE", 150, 150), data("EMISSAO", 151, 156),
                                        campo("DIAS_PROTESTO", 157, 158), branco("B4", 159, 160), zero("Z7", 161, 161),
                                        valor("MORA", 162, 173), campo("DATA_DESCONTO", 174, 179),
                                        valor("DESCONTO", 180, 192), valor("IOF", 193, 205), valor("ABATIMENTO", 206, 218)};
                    sacado(f);
                    f.insert(f.end(), {branco("B5", 352, 391), constante("FIM", 392, 394, "007"),
                                       campo("SEQUENCIA", 395, 400)});
                    return registro("detalhe", f);
                }(),
                registro("trailer", {constante("TIPO", 1, 1, "9"), campo("QUANTIDADE", 2, 7), valor("TOTAL", 8, 20),
                                     branco("B1", 21, 394), campo("SEQUENCIA", 395, 400)})};
    case 389:
        return {registro("cabeçalho", {constante("REMESSA", 1, 11, "01REMESSA01"), campo("SERVICO", 12, 26),
                                       campo("AGENCIA", 27, 30), campo("INSCRICAO_CEDENTE", 31, 45), branco("B1", 46, 46),
                                       campo("NOME_CEDENTE", 47, 76), campo("BANCO", 77, 79),
                                       constante("NOME_BANCO", 80, 94, "BANCANTIL"), data("DATA", 95, 100),
                                       branco("B2", 101, 381), constante("DENSIDADE", 382, 386, "01600"),
                                       branco("B3", 387, 389), campo("NUMERO_ARQUIVO", 390, 394),
                                       constante("SEQUENCIA", 395, 400, "000001")}),
                [] {
                    std::vector<F> f = {constante("TIPO", 1, 1, "1"), campo("TIPO_CEDENTE", 2, 3),
                                        campo("INSCRICAO_CEDENTE", 4, 17), campo("AGENCIA", 18, 21), campo("CONTA", 22, 28),
                                        campo("CODIGO_CEDENTE", 29, 37), campo("SEU_NUMERO", 38, 62),
                                        campo("CONTA_CURTA", 63, 66), campo("NOSSO_NUMERO", 67, 76),
                                        campo("DIGITO_NOSSO", 77, 77), branco("B1", 78, 82),
                                        campo("INSCRICAO_CEDENTE_2", 83, 97), zero("Z1", 98, 107),
                                        constante("CARTEIRA", 108, 108, "1"), constante("COMANDO", 109, 110, "01"),
                                        campo("DOCUMENTO", 111, 120), data("VENCIMENTO", 121, 126),
                                        valor("VALOR", 127, 139), campo("BANCO_COBRADOR", 140, 142), zero("Z2", 143, 147),
                                        constante("ESPECIE", 148, 149, "03"), constante("ACEITE", 150, 150, "N"),
                                        data("EMISSAO", 151, 156), zero("Z3", 157, 218)};
                    sacado(f);
                    f.insert(f.end(), {branco("B2", 352, 393), constante("FIM", 394, 394, "1"), campo("SEQUENCIA", 395, 400)});
                    return registro("detalhe", f);
                }(),
                registro("trailer", {constante("TIPO", 1, 1, "9"), branco("B1", 2, 394), campo("SEQUENCIA", 395, 400)})};
    default: // 479
        return {registro("cabeçalho", {constante("REMESSA", 1, 11, "01REMESSA01"), campo("SERVICO", 12, 26),
                                       constante("C1", 27, 29, "001"), campo("CODIGO_CEDENTE", 30, 37),
                                       branco("B1", 38, 46), campo("NOME_CEDENTE", 47, 76),
                                       constante("BANCO", 77, 79, "479"), campo("NOME_BANCO", 80, 94),
                                       data("DATA", 95, 100), constante("DENSIDADE", 101, 108, "01600BPI"),
                                       branco("B2", 109, 199), zero("Z1", 200, 207), branco("B3", 208, 394),
                                       constante("SEQUENCIA", 395, 400, "000001")}),
                // the bank's record is 400 long: the sixteen positions the
                // fields leave are blanks before the currency code, so that
                // the sequence stands at 395-400 as in every CNAB 400 record
                registro("detalhe",
                         {constante("TIPO", 1, 1, "1"), campo("TIPO_CEDENTE", 2, 3), campo("INSCRICAO_CEDENTE", 4, 17),
                          branco("B1", 18, 37), campo("SEU_NUMERO", 38, 62), campo("NOSSO_NUMERO", 63, 71),
                          valor("DESCONTO_1", 72, 80), branco("B2", 81, 81), constante("MOEDA", 82, 85, "R$"),
                          branco("B3", 86, 105), constante("C1", 106, 106, "3"), campo("COMANDO", 107, 108),
                          campo("DOCUMENTO", 109, 118), data("VENCIMENTO", 119, 124), valor("VALOR", 125, 137),
                          campo("BANCO_COBRADOR", 138, 140), zero("Z1", 141, 145), campo("ESPECIE", 146, 147),
                          constante("ACEITE", 148, 148, "N"), data("EMISSAO", 149, 154), zero("Z2", 155, 156),
                          branco("B4", 157, 158), data("DATA_DESCONTO", 159, 164), valor("DESCONTO", 165, 177),
                          valor("IOF", 178, 190), valor("ABATIMENTO", 191, 203), campo("TIPO_SACADO", 204, 205),
                          campo("INSCRICAO_SACADO", 206, 219), campo("NOME_SACADO", 220, 259),
                          campo("ENDERECO", 260, 296), branco("B5", 297, 308), campo("CEP", 309, 316),
                          campo("CIDADE", 317, 331), campo("UF", 332, 333), branco("B6", 334, 392),
                          constante("FIM", 393, 394, "07"), campo("SEQUENCIA", 395, 400)}),
                registro("trailer", {constante("TIPO", 1, 1, "9"), branco("B1", 2, 394), campo("SEQUENCIA", 395, 400)})};
    }
}

const Registros &registros(int numero)
{
    static std::map<int, Registros> feitos;
    if (auto it = feitos.find(numero); it != feitos.end())
        return it->second;
    return feitos.emplace(numero, montar(numero)).first->second;
}

QString cabecalho(const Banco &b, const TgbCobranca &cob, const TgbTitulo &t0)
{
    const Registro &r = registros(b.numero).cabecalho;
    Linha l = r.nova();
    const TgbContaBancaria &conta = t0.Cedente.ContaBancaria;
    texto(l, "SERVICO", b.numero == 275 ? QStringLiteral("1REMESSA01COBRANCA") : QStringLiteral("COBRANCA"));
    seTem(l, "CONTA", [&] { numero(l, "CONTA", conta.NumeroConta); });
    seTem(l, "DIGITO_CONTA", [&] { texto(l, "DIGITO_CONTA", conta.DigitoConta); });
    seTem(l, "AGENCIA", [&] { numero(l, "AGENCIA", conta.CodigoAgencia); });
    seTem(l, "INSCRICAO_CEDENTE", [&] { numero(l, "INSCRICAO_CEDENTE", t0.Cedente.NumeroCPFCGC); });
    seTem(l, "CODIGO_CEDENTE", [&] { numero(l, "CODIGO_CEDENTE", t0.Cedente.CodigoCedente); });
    texto(l, "NOME_CEDENTE", t0.Cedente.Nome);
    if (b.numero != 479)
        numero(l, "BANCO", conta.Banco.Codigo());
    if (b.numero == 479)
        texto(l, "NOME_BANCO", QStringLiteral("BANKBOSTON"));
    else if (b.numero != 389)
        texto(l, "NOME_BANCO", nomeDe(b));
    l.set("DATA", cob.DataArquivo.date());
    seTem(l, "NUMERO_ARQUIVO", [&] { texto(l, "NUMERO_ARQUIVO", QString::number(cob.NumeroArquivo)); });
    return r.escrever(l);
}

QString detalhe(const Banco &b, const TgbTitulo &t, int sequencia)
{
    const Registro &r = registros(b.numero).detalhe;
    Linha l = r.nova();
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    l.set("TIPO_CEDENTE", CodigoInscricao400(t.Cedente.TipoInscricao));
    if (b.numero == 275)
        l.set("INSCRICAO_CEDENTE", inscricaoReal(t.Cedente));
    else
        numero(l, "INSCRICAO_CEDENTE", t.Cedente.NumeroCPFCGC);
    texto(l, "SEU_NUMERO", t.SeuNumero);
    // Banco Real's 7 positions: a longer number would reach the bank cut,
    // another title's than the slip's
    if (b.numero == 275 && t.NossoNumero.trimmed().size() > 7)
        throw ErroBoleto(QStringLiteral("O nosso número %1 da fatura %2 não cabe nas 7 posições do Banco Real")
                             .arg(t.NossoNumero.trimmed(), t.SeuNumero.trimmed()));
    numero(l, "NOSSO_NUMERO", t.NossoNumero);
    seTem(l, "DOCUMENTO", [&] { texto(l, "DOCUMENTO", t.SeuNumero); });
    l.set("VENCIMENTO", t.DataVencimento);
    l.set("VALOR", t.ValorDocumento);
    numero(l, "BANCO_COBRADOR", conta.Banco.Codigo());
    l.set("EMISSAO", t.DataDocumento);
    switch (b.numero) {
    case 21:
        numero(l, "CONTA", conta.NumeroConta);
        texto(l, "DIGITO_CONTA", conta.DigitoConta);
        numero(l, "DIGITO_NOSSO", t.CalcularDigitoNossoNumero());
        numero(l, "CARTEIRA", t.Carteira);
        texto(l, "INSTRUCOES", instrucoes(t));
        EscreverSacado(l, t);
        break;
    case 275:
        numero(l, "AGENCIA", conta.CodigoAgencia);
        numero(l, "CONTA", conta.NumeroConta);
        numero(l, "CARTEIRA", t.Carteira);
        l.set("COMANDO", comandoReal(t.TipoOcorrencia));
        l.set("ESPECIE", especieReal(t.EspecieDocumento));
        l.set("ACEITE", CodigoAceite(t.AceiteDocumento));
        texto(l, "DIAS_PROTESTO", diasProtesto(t));
        l.set("MORA", t.ValorMoraJuros);
        l.set("DATA_DESCONTO",
              t.DataDesconto.isValid() ? RegistroFixo::TextoData(t.DataDesconto, 6) : QStringLiteral("999999"));
        EscreverSacado(l, t);
        l.set("INSCRICAO_SACADO", inscricaoReal(t.Sacado));
        break;
    case 389:
        numero(l, "AGENCIA", conta.CodigoAgencia);
        numero(l, "CONTA", conta.NumeroConta);
        numero(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente);
        numero(l, "CONTA_CURTA", conta.NumeroConta);
        numero(l, "DIGITO_NOSSO", t.CalcularDigitoNossoNumero());
        numero(l, "INSCRICAO_CEDENTE_2", t.Cedente.NumeroCPFCGC);
        EscreverSacado(l, t);
        break;
    default: // 479
        l.set("DESCONTO_1", t.ValorDesconto);
        l.set("COMANDO", comandoBoston(t.TipoOcorrencia));
        l.set("ESPECIE", especieBoston(t.EspecieDocumento));
        l.set("DATA_DESCONTO", t.DataDesconto);
        EscreverSacado(l, t, EnderecoSacado(t.Sacado.Endereco) + QStringLiteral(" - ") + t.Sacado.Endereco.Bairro);
        break;
    }
    numero(l, "SEQUENCIA", sequencia);
    return r.escrever(l);
}

QString trailer(const Banco &b, int titulos, const Decimal &total)
{
    const Registro &r = registros(b.numero).trailer;
    Linha l = r.nova();
    seTem(l, "QUANTIDADE", [&] { numero(l, "QUANTIDADE", titulos); });
    if (tem(l, "TOTAL"))
        l.set("TOTAL", total);
    numero(l, "SEQUENCIA", titulos + 2);
    return r.escrever(l);
}

// ---------------------------------------------------------------- reading

struct Leitura {
    int numero;
    bool testaTamanho;
    int nomeDe;              // header, to 76
    int arquivo[2];          // header
    int codigoCedente[2];    // detail ({0, 0}: from the header 30-37 or the account)
    int agencia[2];          // {0, 0}: not read
    int conta[2];
    bool seuNumero;
    int nossoNumero[2];
    bool carteira;
    bool ocorrencia;         // the kind of occurrence is read (its own table)
    bool despesa, outrasDespesas, abatimento, outrosCreditos;
    int desconto;            // first position
    int credito;             // first position, 0: not read
    bool nomeSacado;
};

constexpr Leitura kLeituras[] = {
    {21, false, 47, {101, 107}, {18, 28}, {0, 0}, {18, 28}, true, {63, 70}, false, false, true, true, true, true, 241, 0, false},
    {275, true, 47, {109, 116}, {0, 0}, {19, 22}, {24, 30}, false, {45, 59}, true, false, false, false, true, true, 241, 296, false},
    {389, false, 47, {390, 394}, {29, 37}, {18, 21}, {24, 30}, true, {67, 76}, false, false, true, false, true, true, 241, 296, false},
    {479, false, 38, {391, 394}, {0, 0}, {0, 0}, {0, 0}, true, {63, 71}, false, true, false, false, false, false, 228, 286, true},
};

const Leitura &leitura(int numero)
{
    for (const Leitura &l : kLeituras)
        if (l.numero == numero)
            return l;
    return kLeituras[0];
}

QString pos(const QString &linha, const int (&p)[2]) { return Posicoes(linha, p[0], p[1]); }

} // namespace

bool GerarRemessa(int numero, TgbCobranca &cobranca, QStringList &linhas)
{
    const Banco &b = banco(numero);
    linhas.clear();
    // these banks have no CNAB 240 writer: another layout is refused, never
    // written as CNAB 400
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                             .arg(codigoDe(b), nomeDe(b)));
    EscreverRemessa400({codigoDe(b), nomeDe(b), [&](const TgbTitulo &t0) { return cabecalho(b, cobranca, t0); },
                        [&](const TgbTitulo &t, int seq) { return detalhe(b, t, seq); },
                        [&](int n, const Decimal &total) { return trailer(b, n, total); }},
                       cobranca, linhas);
    return true;
}

bool LerRetorno(int numero, TgbCobranca &cobranca, const QStringList &linhas)
{
    const Banco &b = banco(numero);
    const Leitura &lei = leitura(numero);
    cobranca.Titulos.Clear();
    if (linhas.isEmpty())
        FalhaRetornoVazio();
    const QString &cab = linhas.first();
    if (lei.testaTamanho) {
        if (cab.size() != 400) {
            cobranca.LayoutArquivo = laOutro;
            throw ErroBoleto(
                QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(cab.size()));
        }
        cobranca.LayoutArquivo = laCNAB400;
    }
    ConferirCabecalho400(cab, cobranca, codigoDe(b), nomeDe(b));
    const QString nomeCedente = Posicoes(cab, lei.nomeDe, 76).trimmed();
    cobranca.NumeroArquivo = NumeroDoCabecalho(cab, lei.arquivo[0], lei.arquivo[1]);

    // every detail line, the last one included
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &d = linhas.at(i);
        if (!d.startsWith(QLatin1Char('1')))
            continue;
        NaLinhaDoRetorno(i, [&] {
            TgbTitulo t;
            TgbContaBancaria &conta = t.Cedente.ContaBancaria;
            conta.Banco.setCodigo(codigoDe(b));
            t.Cedente.Nome = nomeCedente;
            const QString tipo = Posicoes(d, 2, 3);
            t.Cedente.TipoInscricao = tipo == QLatin1String("01")   ? tiPessoaFisica
                                      : tipo == QLatin1String("02") ? tiPessoaJuridica
                                                                    : tiOutro;
            t.Cedente.NumeroCPFCGC = Posicoes(d, 4, 17);
            if (lei.agencia[0])
                conta.CodigoAgencia = pos(d, lei.agencia);
            if (lei.conta[0])
                conta.NumeroConta = pos(d, lei.conta);
            if (lei.codigoCedente[0])
                t.Cedente.CodigoCedente = pos(d, lei.codigoCedente);
            else if (numero == 275)
                t.Cedente.CodigoCedente = conta.NumeroConta;
            else
                t.Cedente.CodigoCedente = Posicoes(cab, 30, 37);
            if (lei.seuNumero)
                t.SeuNumero = Posicoes(d, 38, 62);
            t.NossoNumero = pos(d, lei.nossoNumero);
            if (lei.carteira)
                t.Carteira = Posicoes(d, 108, 108);
            // the occurrence as the bank sent it: a caller tells payments by it
            t.OcorrenciaOriginal = Posicoes(d, 109, 110);
            if (lei.ocorrencia) {
                t.TipoOcorrencia = ocorrenciaBoston(InteiroDoCampo(t.OcorrenciaOriginal));
                t.OcorrenciaOriginal.clear();
            }
            t.DataOcorrencia = DataDoCampo6(Posicoes(d, 111, 116));
            t.ValorDocumento = ValorDoCampo(Posicoes(d, 153, 165));
            if (lei.despesa)
                t.ValorDespesaCobranca = ValorDoCampo(Posicoes(d, 176, 188));
            if (lei.outrasDespesas)
                t.ValorOutrasDespesas = ValorDoCampo(Posicoes(d, 189, 201));
            t.ValorIOF = ValorDoCampo(Posicoes(d, 215, 227));
            if (lei.abatimento)
                t.ValorAbatimento = ValorDoCampo(Posicoes(d, 228, 240));
            t.ValorDesconto = ValorDoCampo(Posicoes(d, lei.desconto, lei.desconto + 12));
            t.ValorMoraJuros = ValorDoCampo(Posicoes(d, 267, 279));
            t.ValorPago = ValorDoCampo(Posicoes(d, 254, 266));
            if (lei.outrosCreditos)
                t.ValorOutrosCreditos = ValorDoCampo(Posicoes(d, 280, 292).trimmed());
            if (lei.credito)
                t.DataCredito = DataDoCampo6(Posicoes(d, lei.credito, lei.credito + 5));
            if (lei.nomeSacado)
                t.Sacado.Nome = Posicoes(d, 292, 331);
            cobranca.Titulos.Add(t);
        });
    }
    return true;
}

} // namespace arquivos_proprios
