/*
 * Writes and reads the CNAB 400 files of four banks whose records differ too much for one common
 * set of fields. For a remittance, GerarRemessa checks the layout and passes EscreverRemessa400
 * callbacks that fill each record: common fields first, then a switch on the bank. For a return,
 * LerRetorno clears the collection, checks the header and turns each detail line into a title,
 * with the bank's kLeituras row saying which fields to take. Field positions come from the bank's
 * JSON descriptions, so the field names used here must match them. Failures are reported by
 * exceptions.
 */
#include "banking/slipkit/bankfiles/cnab400_own.h"

#include "banking/layouts/bank_layouts.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"
#include "banking/slipkit/slip_bank.h"


using namespace arquivos_kit;
using namespace registros_kit;

namespace arquivos_proprios {
namespace {

struct Banco {
    // The key of the lookup, and also the value that the header and detail writers branch on.
    int numero;
    const char *codigo;
    const char *nome; // the class's bank name, in messages
    const char *pasta; // the folder of its descriptions
};

// A bank added here also needs a row in kLeituras, a place in the header's name rules and a case
// in the detail switch. Without them it would be read with the first row and written as Bank
// Boston.
constexpr Banco kBancos[] = {
    {21, "021", "BANESTES", "banestes"},
    {275, "275", "Banco Real S.A.", "real"},
    {389, "389", "Banco Mercantil Brasil", "mercantil"},
    {479, "479", "Bank Boston", "bankboston"},
};

const Banco &banco(int numero)
{
    if (const Banco *b = LinhaDoBanco(kBancos, &Banco::numero, numero))
        return *b;
    // Both public functions look the bank up first, so this error comes before the caller's lines
    // or titles are touched.
    throw ErroBoleto(QStringLiteral("O banco %1 não tem arquivo CNAB 400 próprio no kit").arg(numero));
}

QString codigoDe(const Banco &b) { return QString::fromLatin1(b.codigo); }
QString nomeDe(const Banco &b) { return QString::fromUtf8(b.nome); }

// ------------------------------------------------------------- the codes

QString comandoReal(TTipoOcorrencia t)
{
    // A command without a code throws here, where the shared family code writes "00". Cancelling a
    // discount and waiving interest are refused for Banco Real, while Bank Boston has "72" and
    // "14" for them.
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
    // Related kinds share one code, such as the two promissory notes in "02", and an unlisted kind
    // becomes "99". Unlike the command, the species never stops a remittance.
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
    // These codes are not interchangeable with Banco Real's: granting a discount is "71" here and
    // "17" there, a new due date "74" against "06".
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
    // Bank Boston's species are letters, so the result must go into a text field and not through
    // numero. Kinds without a case become "OT".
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
    // The numbers mean other things than in the family's table: 3 is a refused entry here and a
    // granted rebate there, and 9 is a write-off here and changed data there. The long group of
    // cases gathers the codes for refused commands under one kind.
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
    // The CPF must be eleven characters without punctuation: "12345678901" becomes "123456789" +
    // "000" + "01", which is "12345678900001", fourteen characters. A person's number of another
    // length skips this form and is formatted to 14 positions like a company's.
    if (p.TipoInscricao == tiPessoaFisica && p.NumeroCPFCGC.size() == 11)
        return p.NumeroCPFCGC.left(9) + QStringLiteral("000") + p.NumeroCPFCGC.mid(9, 2);
    return FormatarCampo(p.NumeroCPFCGC, 14, false, QLatin1Char('0'));
}

// the protest days of Banco Real: fewer than 4 (or no protest date) "00"
QString diasProtesto(const TgbTitulo &t)
{
    // Both dates are needed, because the difference from an invalid date would say nothing.
    if (!t.DataProtesto.isValid() || !t.DataVencimento.isValid())
        return QStringLiteral("00");
    const qint64 dias = t.DataVencimento.daysTo(t.DataProtesto);
    // Counted from the due date to the protest date: due on the 10th with protest on the 13th is 3
    // days and gives "00", while protest on the 25th gives "15". A protest date before the due
    // date gives a negative count, which is also "00".
    return dias < 4 ? QStringLiteral("00") : QString::number(dias);
}

// -------------------------------------------------------- record tables

struct Registros {
    // These are references, so the struct owns no record and is cheap to return by value; the
    // records have to be kept alive elsewhere.
    const Registro &cabecalho, &detalhe, &trailer;
};

// the bank's records of its description (<banco>/cnab400_remessa.json)
Registros registros(int numero)
{
    // The false picks the remittance description. All three records are looked up on each call,
    // though each writer then uses only one of them.
    const QString arquivo = Leiaute400(banco(numero).pasta, false);
    return {LeiauteBancario::Registro(arquivo, QStringLiteral("header_arquivo")),
            LeiauteBancario::Registro(arquivo, QStringLiteral("detalhe")),
            LeiauteBancario::Registro(arquivo, QStringLiteral("trailer_arquivo"))};
}

QString cabecalho(const Banco &b, const TgbCobranca &cob, const TgbTitulo &t0)
{
    const Registro &r = registros(b.numero).cabecalho;
    Linha l = r.nova();
    const TgbContaBancaria &conta = t0.Cedente.ContaBancaria;
    // Banco Real's text is 18 characters in one piece, covering what comes before "COBRANCA" as
    // well, so its description must give this field a matching start and width. The other banks
    // write only the last eight characters.
    texto(l, "literal_servico", b.numero == 275 ? QStringLiteral("1REMESSA01COBRANCA") : QStringLiteral("COBRANCA"));
    seTem(l, "conta", [&] { numero(l, "conta", conta.NumeroConta); });
    seTem(l, "digito_conta", [&] { texto(l, "digito_conta", conta.DigitoConta); });
    seTem(l, "agencia", [&] { numero(l, "agencia", conta.CodigoAgencia); });
    seTem(l, "inscricao_empresa", [&] { numero(l, "inscricao_empresa", t0.Cedente.NumeroCPFCGC); });
    seTem(l, "codigo_cedente", [&] { numero(l, "codigo_cedente", t0.Cedente.CodigoCedente); });
    texto(l, "nome_empresa", t0.Cedente.Nome);
    // Bank Boston gets no bank code in the header, only its name.
    if (b.numero != 479)
        numero(l, "banco", conta.Banco.Codigo());
    // Bank Boston's name is fixed text because the file's "BANKBOSTON" differs from the "Bank
    // Boston" of the messages. Banco Mercantil gets no name here. The other two use the message
    // name, so editing it in kBancos also changes their files.
    if (b.numero == 479)
        texto(l, "nome_banco", QStringLiteral("BANKBOSTON"));
    else if (b.numero != 389)
        texto(l, "nome_banco", nomeDe(b));
    // Taken from the collection's own file date, with the time dropped; the shared family code
    // uses the processing date of a title instead.
    l.set("data_gravacao", cob.DataArquivo.date());
    seTem(l, "sequencia_remessa", [&] { texto(l, "sequencia_remessa", QString::number(cob.NumeroArquivo)); });
    return r.escrever(l);
}

QString detalhe(const Banco &b, const TgbTitulo &t, int sequencia)
{
    const Registro &r = registros(b.numero).detalhe;
    Linha l = r.nova();
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    l.set("tipo_inscricao_empresa", CodigoInscricao400(t.Cedente.TipoInscricao));
    // Banco Real's form is already fourteen characters with zeros inside, so it is set as it
    // stands. The others let numero format the plain number.
    if (b.numero == 275)
        l.set("inscricao_empresa", inscricaoReal(t.Cedente));
    else
        numero(l, "inscricao_empresa", t.Cedente.NumeroCPFCGC);
    texto(l, "controle_participante", t.SeuNumero);
    // Banco Real's 7 positions: a longer number would reach the bank cut,
    // another title's than the slip's
    if (b.numero == 275 && t.NossoNumero.trimmed().size() > 7)
        throw ErroBoleto(QStringLiteral("O nosso número %1 da fatura %2 não cabe nas 7 posições do Banco Real")
                             .arg(t.NossoNumero.trimmed(), t.SeuNumero.trimmed()));
    numero(l, "nosso_numero", t.NossoNumero);
    seTem(l, "numero_documento", [&] { texto(l, "numero_documento", t.SeuNumero); });
    l.set("vencimento", t.DataVencimento);
    l.set("valor", t.ValorDocumento);
    numero(l, "banco_cobranca", conta.Banco.Codigo());
    l.set("emissao", t.DataDocumento);
    // The fields above are common to the four banks; each case adds the rest. No bank can reach
    // this point without a row in kBancos, so the default serves 479 alone.
    switch (b.numero) {
    case 21:
        numero(l, "conta", conta.NumeroConta);
        texto(l, "digito_conta", conta.DigitoConta);
        // The check digit is computed from the title at writing time and not taken from a stored
        // value.
        numero(l, "digito_nosso", t.CalcularDigitoNossoNumero());
        numero(l, "carteira", t.Carteira);
        texto(l, "instrucoes", instrucoes(t));
        EscreverSacado(l, t);
        break;
    case 275:
        numero(l, "agencia", conta.CodigoAgencia);
        numero(l, "conta", conta.NumeroConta);
        numero(l, "carteira", t.Carteira);
        // comandoReal may throw, in which case this detail line is not returned at all.
        l.set("ocorrencia", comandoReal(t.TipoOcorrencia));
        l.set("especie", especieReal(t.EspecieDocumento));
        l.set("aceite", CodigoAceite(t.AceiteDocumento));
        texto(l, "dias_protesto", diasProtesto(t));
        l.set("juros_mora", t.ValorMoraJuros);
        // A title without a valid discount date gets "999999" here; the field is not left to the
        // record's own handling of an invalid date.
        l.set("data_desconto",
              t.DataDesconto.isValid() ? RegistroFixo::TextoData(t.DataDesconto, 6) : QStringLiteral("999999"));
        EscreverSacado(l, t);
        // Set after EscreverSacado so that the payer's number in Banco Real's form is the value
        // that stays in the field.
        l.set("inscricao_pagador", inscricaoReal(t.Sacado));
        break;
    case 389:
        numero(l, "agencia", conta.CodigoAgencia);
        numero(l, "conta", conta.NumeroConta);
        // Code and digit are joined before formatting: "1234" and "5" are written as the number
        // 12345, so there is no separate digit field to fill.
        numero(l, "codigo_cedente", t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente);
        // The same account number goes into two fields; a change to how it is obtained must be
        // made in both places.
        numero(l, "conta_curta", conta.NumeroConta);
        numero(l, "digito_nosso", t.CalcularDigitoNossoNumero());
        numero(l, "inscricao_cedente_2", t.Cedente.NumeroCPFCGC);
        EscreverSacado(l, t);
        break;
    default: // 479
        l.set("desconto_1", t.ValorDesconto);
        l.set("ocorrencia", comandoBoston(t.TipoOcorrencia));
        l.set("especie", especieBoston(t.EspecieDocumento));
        l.set("data_desconto", t.DataDesconto);
        // The district is joined to the street text with " - " and passed as EscreverSacado's
        // third argument, which the other banks leave out.
        EscreverSacado(l, t, EnderecoSacado(t.Sacado.Endereco) + QStringLiteral(" - ") + t.Sacado.Endereco.Bairro);
        break;
    }
    numero(l, "sequencial", sequencia);
    return r.escrever(l);
}

QString trailer(const Banco &b, int titulos, const Decimal &total)
{
    const Registro &r = registros(b.numero).trailer;
    Linha l = r.nova();
    seTem(l, "quantidade", [&] { numero(l, "quantidade", titulos); });
    if (tem(l, "total"))
        l.set("total", total);
    numero(l, "sequencial", titulos + 2);
    return r.escrever(l);
}

// ---------------------------------------------------------------- reading

// what each bank's reader takes from its return (the positions are those
// of its description, <banco>/cnab400_retorno.json)
struct Leitura {
    int numero;
    // Only Banco Real asks for the length test in LerRetorno, and with it for LayoutArquivo to be
    // set there.
    bool testaTamanho;
    // DaConta copies the account number already read into the title, so a row that uses it must
    // also have conta set, or the cedente code would be left without a value. DoCabecalho takes
    // the code from the first line, giving the same code to every title.
    enum Cedente { DoDetalhe, DaConta, DoCabecalho } cedente; // where CodigoCedente comes from
    bool agencia, conta, seuNumero, carteira;
    // Set for Bank Boston alone, and the reader always uses ocorrenciaBoston for it. Another
    // bank's row must not set it without a table of its own.
    bool ocorrencia;         // the kind of occurrence is read (its own table)
    bool despesa, outrasDespesas, abatimento, outrosCreditos, credito, nomeSacado;
};

// The values follow the member order of the struct, and the long run of bool makes a shifted value
// easy to overlook. Check a changed row member by member.
constexpr Leitura kLeituras[] = {
    {21, false, Leitura::DaConta, false, true, true, false, false, true, true, true, true, false, false},
    {275, true, Leitura::DaConta, true, true, false, true, false, false, false, true, true, true, false},
    {389, false, Leitura::DoDetalhe, true, true, true, false, false, true, false, true, true, true, false},
    {479, false, Leitura::DoCabecalho, false, false, true, false, true, false, false, false, false, true, true},
};

const Leitura &leitura(int numero)
{
    const Leitura *l = LinhaDoBanco(kLeituras, &Leitura::numero, numero);
    // Both tables list the same four numbers and LerRetorno calls banco first, so the first row as
    // a fallback does not come into play for those banks.
    return l ? *l : kLeituras[0];
}

} // namespace

bool GerarRemessa(int numero, TgbCobranca &cobranca, QStringList &linhas)
{
    const Banco &b = banco(numero);
    // Cleared before the layout check, so after a refusal the caller holds an empty list and not
    // the lines of an earlier file.
    linhas.clear();
    // these banks have no CNAB 240 writer: another layout is refused, never
    // written as CNAB 400
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                             .arg(codigoDe(b), nomeDe(b)));
    // The callbacks refer to b and cobranca and are meant for use during this call only. The
    // header needs the collection for its date and file number; the detail needs only the title
    // and its sequence number.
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
    // Done before the checks, so a return that is refused leaves the collection empty.
    cobranca.Titulos.Clear();
    if (linhas.isEmpty())
        FalhaRetornoVazio();
    const QString &cab = linhas.first();
    if (lei.testaTamanho) {
        // A header of 399 characters, for example, marks the layout as laOutro and then throws, so
        // a caller that catches the error can still see the changed layout.
        if (cab.size() != 400) {
            cobranca.LayoutArquivo = laOutro;
            throw ErroBoleto(
                QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(cab.size()));
        }
        cobranca.LayoutArquivo = laCNAB400;
    }
    ConferirCabecalho400(cab, cobranca, codigoDe(b), nomeDe(b));
    const QString arquivo = Leiaute400(b.pasta, true);
    const Registro &h = LeiauteBancario::Registro(arquivo, QStringLiteral("header_arquivo"));
    const Registro &r = LeiauteBancario::Registro(arquivo, QStringLiteral("detalhe"));
    // where the account overlaps another field the description reads it by a record of its own
    const bool contaAParte = LeiauteBancario::Registros(arquivo).contains(QStringLiteral("detalhe_conta"));
    // rc is either the separate account record or the ordinary detail record, and both are applied
    // to the same line. Only the account number is cut with rc; the other detail fields use r.
    const Registro &rc = contaAParte ? LeiauteBancario::Registro(arquivo, QStringLiteral("detalhe_conta")) : r;
    const QString nomeCedente = LeiauteBancario::Trecho(h, "nome_empresa", cab).trimmed();
    // Read for all four banks without a flag, so each return description needs sequencia_retorno
    // in its header.
    cobranca.NumeroArquivo = NumeroDoCabecalho(cab, h, "sequencia_retorno");

    ParaCadaDetalhe400(linhas, r, [&](const QString &d) {
        const auto campo = [&](const char *c) { return LeiauteBancario::Trecho(r, c, d); };
        TgbTitulo t;
        TgbContaBancaria &conta = t.Cedente.ContaBancaria;
        conta.Banco.setCodigo(codigoDe(b));
        t.Cedente.Nome = nomeCedente;
        const QString tipo = campo("tipo_inscricao_empresa");
        t.Cedente.TipoInscricao = tipo == QLatin1String("01")   ? tiPessoaFisica
                                  : tipo == QLatin1String("02") ? tiPessoaJuridica
                                                                : tiOutro;
        t.Cedente.NumeroCPFCGC = campo("inscricao_empresa");
        if (lei.agencia)
            conta.CodigoAgencia = campo("agencia");
        // Has to come before the cedente code below, which for DaConta is copied from this value.
        if (lei.conta)
            conta.NumeroConta = LeiauteBancario::Trecho(rc, "conta", d);
        if (lei.cedente == Leitura::DoDetalhe)
            t.Cedente.CodigoCedente = campo("codigo_cedente");
        else if (lei.cedente == Leitura::DaConta)
            t.Cedente.CodigoCedente = conta.NumeroConta;
        else
            t.Cedente.CodigoCedente = LeiauteBancario::Trecho(h, "codigo_cedente", cab);
        if (lei.seuNumero)
            t.SeuNumero = campo("controle_participante");
        t.NossoNumero = campo("nosso_numero");
        if (lei.carteira)
            t.Carteira = campo("carteira");
        // the occurrence as the bank sent it: a caller tells payments by it
        t.OcorrenciaOriginal = campo("ocorrencia");
        if (lei.ocorrencia) {
            // Of these banks only Bank Boston gets TipoOcorrencia filled in: a code such as "06"
            // becomes 6 and then toRetornoLiquidado. For the others the kind keeps its initial
            // value.
            t.TipoOcorrencia = ocorrenciaBoston(InteiroDoCampo(t.OcorrenciaOriginal));
            t.OcorrenciaOriginal.clear();
        }
        t.DataOcorrencia = DataDoCampo6(campo("data_ocorrencia"));
        t.ValorDocumento = ValorDoCampo(campo("valor_titulo"));
        if (lei.despesa)
            t.ValorDespesaCobranca = ValorDoCampo(campo("despesas_cobranca"));
        if (lei.outrasDespesas)
            t.ValorOutrasDespesas = ValorDoCampo(campo("outras_despesas"));
        // Read without a flag, unlike the charges around it, so each description must have an iof
        // field.
        t.ValorIOF = ValorDoCampo(campo("iof"));
        ValoresDoPagamento400(t, d, r, lei.abatimento, lei.outrosCreditos);
        // Banestes has no credit date flag, and its titles keep the initial value; the occurrence
        // date is not copied in its place.
        if (lei.credito)
            t.DataCredito = DataDoCampo6(campo("data_credito"));
        if (lei.nomeSacado)
            t.Sacado.Nome = campo("nome_pagador");
        cobranca.Titulos.Add(t);
    });
    return true;
}

} // namespace arquivos_proprios
