/*
 * Writes and reads one bank's CNAB 400 files through shared code, with the bank number choosing
 * rows in tables and branches. A remittance goes from GerarRemessa to EscreverRemessa400, which
 * gets three callbacks that fill the header, detail and trailer records laid out by the bank's
 * JSON description. A return is cut by the same kind of description, and the bank's kLeituras row
 * says which optional fields are copied into each title. The bank must be in kMembros for either
 * direction, and in kLeituras as well to be read. Results go into the caller's line list or
 * collection; the tables are constant.
 */
#include "banking/slipkit/bankfiles/cnab400_family.h"

#include "banking/layouts/bank_layouts.h"

#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"
#include "core/utils/fixed_record.h"

#include <vector>

using namespace arquivos_kit;
using namespace registros_kit;
using RegistroFixo::Campo;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace familia400 {
namespace {

// ---------------------------------------------------------------- members

struct Membro {
    // The number is the lookup key, while codigo is the same number as three characters with its
    // leading zero: 33 is "033". The two must agree in each row, since messages and the return's
    // bank code use the text form.
    int banco;
    const char *codigo;
    const char *nomeCabecalho; // written in the header
    const char *nomeMensagem;  // in the messages
    const char *pasta;         // the folder of its descriptions
};

// The header name and the message name are separate columns because they differ for some banks:
// 320 writes "BIC BANCO" in the file but reports as "BICBANCO". Changing nomeCabecalho changes the
// file sent to the bank; changing nomeMensagem changes only what the user reads.
constexpr Membro kMembros[] = {
    {745, "745", "CITIBANK", "CITIBANK", "citibank"},
    {33, "033", "BANESPA", "BANESPA", "banespa"},
    {291, "291", "BCN", "BCN", "bcn"},
    {320, "320", "BIC BANCO", "BICBANCO", "bicbanco"},
    {353, "353", "SANTANDER", "Banco Santander", "santander"},
    {394, "394", "BMC", "BMC", "bmc"},
    {409, "409", "UNIBANCO", "UNIBANCO", "unibanco"},
    {422, "422", "BANCO SAFRA", "Banco Safra", "safra"},
};

const Membro &membro(int banco)
{
    if (const Membro *m = LinhaDoBanco(kMembros, &Membro::banco, banco))
        return *m;
    // An unknown number stops here, so code that has called membro can take it that the bank is
    // one of the table's rows.
    throw ErroBoleto(QStringLiteral("O banco %1 não usa o arquivo CNAB 400 do kit").arg(banco));
}

QString codigoDe(const Membro &m) { return QString::fromLatin1(m.codigo); }
QString nomeDe(const Membro &m) { return QString::fromUtf8(m.nomeMensagem); }

// ------------------------------------------------------------- the codes

// the command code of the title's TipoOcorrencia; "00" when the bank has none
QString codigoComando(int banco, TTipoOcorrencia t)
{
    // Inside this function the local Linha hides RegistroFixo::Linha; it is a row of this table
    // and not a line of the file. The six columns follow the order of the comment below, and the
    // switch further down must pick its index by that same order.
    struct Linha {
        TTipoOcorrencia comando;
        // 745/422, 033/291, 320, 353, 394, 409
        const char *codigos[6];
    };
    static constexpr Linha tabela[] = {
        {toRemessaRegistrar, {"01", "01", "01", "01", "01", "01"}},
        {toRemessaBaixar, {nullptr, "02", "02", "02", "02", "02"}},
        {toRemessaConcederAbatimento, {"04", "04", "04", "04", "04", "04"}},
        {toRemessaCancelarAbatimento, {nullptr, "05", "05", "05", "05", nullptr}},
        {toRemessaConcederDesconto, {nullptr, nullptr, nullptr, nullptr, "18", nullptr}},
        {toRemessaCancelarDesconto, {nullptr, nullptr, nullptr, nullptr, "19", nullptr}},
        {toRemessaAlterarVencimento, {nullptr, "06", "06", "06", "06", "06"}},
        {toRemessaProtestar, {"09", "09", "09", "09", "09", "09"}},
        {toRemessaCancelarInstrucaoProtesto, {nullptr, nullptr, nullptr, nullptr, "10", nullptr}},
        {toRemessaDispensarJuros, {nullptr, nullptr, "11", nullptr, nullptr, nullptr}},
        {toRemessaAlterarNumeroControle, {nullptr, nullptr, nullptr, "07", nullptr, nullptr}},
    };
    // Banks with equal codes share a column. The default column belongs to 409, the one member
    // without a case, so a bank added to kMembros would silently take Unibanco's codes until it
    // gets its own case.
    int coluna = 0;
    switch (banco) {
    case 745:
    case 422:
        coluna = 0;
        break;
    case 33:
    case 291:
        coluna = 1;
        break;
    case 320:
        coluna = 2;
        break;
    case 353:
        coluna = 3;
        break;
    case 394:
        coluna = 4;
        break;
    default:
        coluna = 5;
        break;
    }
    // There are two ways to "00": the command has no row, or its row holds nullptr in the bank's
    // column. For example toRemessaBaixar gives "02" for 409 (column 5) but "00" for 422 (column
    // 0). No error is raised, so the detail line is still written with "00".
    for (const Linha &l : tabela)
        if (l.comando == t)
            return l.codigos[coluna] ? QString::fromLatin1(l.codigos[coluna]) : QStringLiteral("00");
    return QStringLiteral("00");
}

// the species code of the title; "00" when the bank has none
QString codigoEspecie(int banco, TEspecieDocumento e)
{
    // The column grouping here is not that of the command codes: 320 and 409 share a column, 353
    // has its own and the rest use the first. An edDuplicataServico is thus "11" for 320, "06" for
    // 353 and "00" for 745.
    struct Linha {
        TEspecieDocumento especie;
        // 745/033/291/394/422, 320/409, 353
        const char *codigos[3];
    };
    static constexpr Linha tabela[] = {
        {edApoliceSeguro, {nullptr, nullptr, "03"}},   {edDuplicataMercantil, {"01", "01", "01"}},
        {edDuplicataServico, {nullptr, "11", "06"}},   {edLetraCambio, {nullptr, "10", nullptr}},
        {edNotaPromissoria, {nullptr, "02", "02"}},    {edOutros, {"07", "99", nullptr}},
        {edRecibo, {nullptr, "05", "05"}},
    };
    // Column 0 is the fallback, so a new member would get the codes of the first group without any
    // warning.
    const int coluna = banco == 320 || banco == 409 ? 1 : banco == 353 ? 2 : 0;
    for (const Linha &l : tabela)
        if (l.especie == e)
            return l.codigos[coluna] ? QString::fromLatin1(l.codigos[coluna]) : QStringLiteral("00");
    return QStringLiteral("00");
}

// -------------------------------------------------------- record tables

// the member's record of its description (<banco>/cnab400_remessa.json)
const Registro &registroDe(int banco, const char *registro)
{
    // membro runs first and refuses a bank outside the family before any description is looked up.
    // The false asks Leiaute400 for the remittance description; the return reader passes true.
    return LeiauteBancario::Registro(Leiaute400(membro(banco).pasta, false), QLatin1String(registro));
}
const Registro &cabecalho(int banco) { return registroDe(banco, "header_arquivo"); }
const Registro &detalhe(int banco) { return registroDe(banco, "detalhe"); }
const Registro &trailer(int banco) { return registroDe(banco, "trailer_arquivo"); }

// --------------------------------------------------------------- writing

QString linhaCabecalho(int banco, const Membro &m, const TgbCobranca &cob, const TgbTitulo &t)
{
    const Registro &r = cabecalho(banco);
    Linha l = r.nova();
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    texto(l, "literal_servico", QStringLiteral("COBRANCA"));
    // Optional fields go through seTem because the banks' descriptions do not all hold the same
    // fields. The cedente code is placed by direita for 320 and by texto for the others, and the
    // detail record makes a further exception for 353, so a change here does not carry over to it.
    seTem(l, "codigo_cedente", [&] {
        if (banco == 320)
            direita(l, "codigo_cedente", t.Cedente.CodigoCedente);
        else
            texto(l, "codigo_cedente", t.Cedente.CodigoCedente);
    });
    seTem(l, "agencia", [&] { numero(l, "agencia", conta.CodigoAgencia); });
    seTem(l, "digito_agencia", [&] { numero(l, "digito_agencia", conta.DigitoAgencia); });
    seTem(l, "conta", [&] { numero(l, "conta", conta.NumeroConta); });
    seTem(l, "digito_conta", [&] { texto(l, "digito_conta", conta.DigitoConta); });
    texto(l, "nome_empresa", t.Cedente.Nome);
    numero(l, "banco", conta.Banco.Codigo());
    texto(l, "nome_banco", QString::fromUtf8(m.nomeCabecalho));
    // The writing date and the company data come from the title that EscreverRemessa400 hands to
    // the header callback; from the collection this record takes only the file number.
    l.set("data_gravacao", t.DataProcessamento);
    seTem(l, "sequencia_remessa", [&] { numero(l, "sequencia_remessa", cob.NumeroArquivo); });
    return r.escrever(l);
}

QString linhaDetalhe(int banco, const TgbCobranca &cob, const TgbTitulo &t, int sequencia)
{
    const Registro &r = detalhe(banco);
    Linha l = r.nova();
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    l.set("tipo_inscricao_empresa", CodigoInscricao400(t.Cedente.TipoInscricao));
    numero(l, "inscricao_empresa", t.Cedente.NumeroCPFCGC);
    // Unlike in the header, 353 writes this code as a number here; 320 keeps the direita form in
    // both records.
    seTem(l, "codigo_cedente", [&] {
        if (banco == 320)
            direita(l, "codigo_cedente", t.Cedente.CodigoCedente);
        else if (banco == 353)
            numero(l, "codigo_cedente", t.Cedente.CodigoCedente);
        else
            texto(l, "codigo_cedente", t.Cedente.CodigoCedente);
    });
    seTem(l, "agencia", [&] { numero(l, "agencia", conta.CodigoAgencia); });
    seTem(l, "digito_agencia", [&] { numero(l, "digito_agencia", conta.DigitoAgencia); });
    seTem(l, "conta", [&] {
        if (banco == 409)
            texto0(l, "conta", conta.NumeroConta);
        else
            numero(l, "conta", conta.NumeroConta);
    });
    seTem(l, "digito_conta", [&] { texto(l, "digito_conta", conta.DigitoConta); });
    texto(l, "controle_participante", t.SeuNumero);
    if (banco == 33 || banco == 291 || banco == 422)
        texto(l, "nosso_numero", t.NossoNumero);
    else
        texto0(l, "nosso_numero", t.NossoNumero);
    seTem(l, "instrucoes", [&] { direita(l, "instrucoes", instrucoes(t)); });

    texto(l, "carteira", t.Carteira);
    numero(l, "ocorrencia", codigoComando(banco, t.TipoOcorrencia));
    texto(l, "numero_documento", t.NumeroDocumento);
    l.set("vencimento", t.DataVencimento);
    l.set("valor", t.ValorDocumento);
    numero(l, "banco_cobranca", conta.Banco.Codigo());
    // Safra fills the collecting branch and its digit, and gets its discount date as ready text:
    // six characters for a valid date, an empty string otherwise. The other banks hand the date
    // itself to the record, so its own date format decides what an invalid date becomes.
    if (banco == 422) {
        texto(l, "agencia_cobradora", conta.CodigoAgencia);
        direita(l, "digito_agencia_cobradora", conta.DigitoAgencia);
        l.set("data_desconto", t.DataDesconto.isValid() ? RegistroFixo::TextoData(t.DataDesconto, 6) : QString());
    } else {
        l.set("data_desconto", t.DataDesconto);
    }
    numero(l, "especie", codigoEspecie(banco, t.EspecieDocumento));
    texto(l, "aceite", CodigoAceite(t.AceiteDocumento));
    l.set("emissao", t.DataDocumento);
    l.set("juros_mora", t.ValorMoraJuros);
    EscreverSacado(l, t);
    seTem(l, "banco_fim", [&] { numero(l, "banco_fim", conta.Banco.Codigo()); });
    seTem(l, "sequencia_remessa", [&] { numero(l, "sequencia_remessa", cob.NumeroArquivo); });
    // The number comes from the caller, since the detail record cannot know its own place in the
    // file.
    numero(l, "sequencial", sequencia);
    return r.escrever(l);
}

QString linhaTrailer(int banco, const TgbCobranca &cob, int titulos, const Decimal &total)
{
    const Registro &r = trailer(banco);
    Linha l = r.nova();
    // This counts titles only, without the header and trailer. The quantity and the total are
    // written just for banks whose trailer has these fields.
    seTem(l, "quantidade", [&] { numero(l, "quantidade", titulos); });
    if (tem(l, "total"))
        l.set("total", total);
    seTem(l, "sequencia_remessa", [&] { numero(l, "sequencia_remessa", cob.NumeroArquivo); });
    numero(l, "sequencial", titulos + 2);
    return r.escrever(l);
}

// ---------------------------------------------------------------- reading

// what a member's reader takes from its return (the positions are those
// of its description, <banco>/cnab400_retorno.json)
struct Leitura {
    // The rows of kLeituras fill this struct by position, and most members are bool, so a member
    // inserted in the middle would shift the later flags without a clear error. Add new ones
    // together with a value in each row.
    int banco;
    bool numeroArquivo; // the header's sequencia_retorno
    bool conta, digitoConta;
    bool iof;
    // Passed on to ValoresDoPagamento400 and not tested in the reader itself.
    bool outrosCreditos;
    // Decodificada stores the bank's text for the code, Bruta stores the field as it came, and
    // Nenhuma leaves the title's reason untouched and never asks the description for the field.
    enum Rejeicao { Nenhuma, Decodificada, Bruta } rejeicao; // of motivo_rejeicao
};

// Banespa (33) is in kMembros but has no row here, and that absence is what makes its return
// unavailable. Unibanco is the odd one among the rest: it alone reads the account number and alone
// skips the IOF.
constexpr Leitura kLeituras[] = {
    {745, false, false, false, true, false, Leitura::Decodificada},
    {291, true, false, true, true, true, Leitura::Decodificada},
    {320, true, false, true, true, true, Leitura::Decodificada},
    {353, true, false, true, true, true, Leitura::Nenhuma},
    {394, true, false, true, true, true, Leitura::Bruta},
    {409, true, true, true, false, false, Leitura::Decodificada},
    {422, true, false, true, true, true, Leitura::Decodificada},
};

const Leitura &leitura(int banco)
{
    if (const Leitura *l = LinhaDoBanco(kLeituras, &Leitura::banco, banco))
        return *l;
    // No return follows, so this call must leave by an exception. Its arguments call membro, which
    // means a bank outside the family gets membro's error and only a known member without a reader
    // gets this one.
    FalhaRetornoIndisponivel(codigoDe(membro(banco)), nomeDe(membro(banco)));
}

TTipoInscricao tipoInscricao(const QString &codigo)
{
    if (codigo == QLatin1String("01"))
        return tiPessoaFisica;
    if (codigo == QLatin1String("02"))
        return tiPessoaJuridica;
    // Blanks and unexpected codes end here too, so an odd registration type does not stop the
    // reading.
    return tiOutro;
}

} // namespace

// ------------------------------------------------------------ interface

bool GerarRemessa(int banco, TgbCobranca &cobranca, QStringList &linhas)
{
    // Another layout is answered with false and leaves linhas as the caller passed it; no
    // exception is thrown. GerarRemessaCNAB400 does not look at the layout, so a direct caller has
    // to choose it.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(banco, cobranca, linhas);
}

bool GerarRemessaCNAB400(int banco, TgbCobranca &cobranca, QStringList &linhas)
{
    const Membro &m = membro(banco);
    // The callbacks hold references to m and cobranca, so they may be used only while this call
    // runs. EscreverRemessa400 decides when each is called and supplies the running number, the
    // title count and the total.
    EscreverRemessa400({codigoDe(m), nomeDe(m),
                        [&](const TgbTitulo &t0) { return linhaCabecalho(banco, m, cobranca, t0); },
                        [&](const TgbTitulo &t, int seq) { return linhaDetalhe(banco, cobranca, t, seq); },
                        [&](int n, const Decimal &total) { return linhaTrailer(banco, cobranca, n, total); }},
                       cobranca, linhas);
    return true;
}

bool LerRetorno(int banco, TgbCobranca &cobranca, const QStringList &linhas)
{
    // Banespa is refused before the lines are looked at, so their length does not matter. The
    // titles are cleared first, and a caller that catches the error is not left with those of an
    // earlier file.
    if (banco == 33) {
        cobranca.Titulos.Clear();
        FalhaRetornoIndisponivel(QStringLiteral("033"), QStringLiteral("BANESPA"));
    }
    return LerRetornoPorTamanho(cobranca, linhas, [banco](TgbCobranca &c, const QStringList &l) {
        return LerRetornoCNAB400(banco, c, l);
    });
}

bool LerRetornoCNAB400(int banco, TgbCobranca &cobranca, const QStringList &linhas)
{
    const Membro &m = membro(banco);
    // Fetched before the lines are checked, so a direct call for 33 fails here with the same kind
    // of error as LerRetorno gives.
    const Leitura &lei = leitura(banco);
    ConferirRetorno400(cobranca, linhas, codigoDe(m), nomeDe(m));
    const QString arquivo = Leiaute400(m.pasta, true);
    const Registro &h = LeiauteBancario::Registro(arquivo, QStringLiteral("header_arquivo"));
    const Registro &r = LeiauteBancario::Registro(arquivo, QStringLiteral("detalhe"));
    // first() needs a list that is not empty, so this line has to stay below the check of the
    // return.
    const QString &cab = linhas.first();
    const QString codigoBanco = codigoDe(m);
    // The company name is cut once from the header and copied to each title; the detail callback
    // does not read it again.
    const QString nomeCedente = LeiauteBancario::Trecho(h, "nome_empresa", cab).trimmed();
    if (lei.numeroArquivo)
        cobranca.NumeroArquivo = NumeroDoCabecalho(cab, h, "sequencia_retorno");

    // Runs once for each detail line, with d as that line. The field positions come from r, and a
    // title is added only at the end of the callback, so an exception midway adds nothing for that
    // line.
    ParaCadaDetalhe400(linhas, r, [&](const QString &d) {
        const auto campo = [&](const char *c) { return LeiauteBancario::Trecho(r, c, d); };
        TgbTitulo t;
        t.Cedente.TipoInscricao = tipoInscricao(campo("tipo_inscricao_empresa"));
        t.Cedente.NumeroCPFCGC = campo("inscricao_empresa");
        t.Cedente.Nome = nomeCedente;
        t.Cedente.ContaBancaria.Banco.setCodigo(codigoBanco);
        t.SeuNumero = campo("controle_participante");
        t.NumeroDocumento = campo("numero_documento");
        t.DataOcorrencia = DataDoCampo6(campo("data_ocorrencia"));
        // This reader asks for no credit date field of its own, so the credit date starts out
        // equal to the occurrence date.
        t.DataCredito = t.DataOcorrencia;
        t.ValorDocumento = ValorDoCampo(campo("valor_titulo"));
        if (lei.iof)
            t.ValorIOF = ValorDoCampo(campo("iof"));
        ValoresDoPagamento400(t, d, r, true, lei.outrosCreditos);
        t.NossoNumero = campo("nosso_numero");
        t.Cedente.ContaBancaria.CodigoAgencia = campo("agencia");
        if (lei.conta)
            t.Cedente.ContaBancaria.NumeroConta = campo("conta");
        if (lei.digitoConta)
            t.Cedente.ContaBancaria.DigitoConta = campo("digito_conta");
        // The code stays as text for the description lookup and is turned into a number only for
        // the kind: "06" is looked up as "06" in the bank's table, then becomes 6 and
        // toRetornoLiquidado.
        t.OcorrenciaOriginal = campo("ocorrencia");
        t.DescricaoOcorrenciaOriginal = TextoOcorrencia(banco, t.OcorrenciaOriginal);
        t.TipoOcorrencia = TipoOcorrenciaDoCodigo(InteiroDoCampo(t.OcorrenciaOriginal));
        if (lei.rejeicao == Leitura::Decodificada)
            t.MotivoRejeicaoComando = TextoRejeicao(banco, campo("motivo_rejeicao"));
        else if (lei.rejeicao == Leitura::Bruta)
            t.MotivoRejeicaoComando = campo("motivo_rejeicao");
        t.Carteira = campo("carteira");
        t.ValorDespesaCobranca = ValorDoCampo(campo("despesas_cobranca"));
        cobranca.Titulos.Add(t);
    });
    return true;
}

QString TextoOcorrencia(int banco, const QString &codigo)
{
    return TextoDoCodigo(TabelaOcorrencias400(banco), codigo);
}

QString TextoRejeicao(int banco, const QString &campo)
{
    // Citibank and BCN send several two-digit codes in one field
    if (banco == 745 || banco == 291)
        return TextosDosCodigos(TabelaRejeicoes400(banco), campo);
    return TextoDoCodigo(TabelaRejeicoes400(banco), campo);
}

// Several codes fold into one kind, such as 6, 21 and 22 into toRetornoLiquidado, so the kind
// cannot be turned back into the code; OcorrenciaOriginal keeps that. Bank Boston uses a different
// table, in which 3 is a refusal and not a granted rebate.
TTipoOcorrencia TipoOcorrenciaDoCodigo(int codigo)
{
    switch (codigo) {
    case 1:
        return toRetornoRegistroConfirmado;
    case 2:
        return toRetornoBaixado;
    case 3:
        return toRetornoAbatimentoConcedido;
    case 4:
        return toRetornoAbatimentoCancelado;
    case 5:
        return toRetornoVencimentoAlterado;
    case 6:
        // "06" is the settlement of the title in every bank of the family
        return toRetornoLiquidado;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30:
        return toRetornoDadosAlterados;
    case 20:
        return toRetornoTituloEmSer;
    case 21:
    case 22:
        return toRetornoLiquidado;
    case 23:
    case 24:
        return toRetornoBaixado;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoEncaminhadoACartorio;
    case 27:
        return toRetornoProtestoSustado;
    case 28:
    case 29:
        return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32:
        return toRetornoDebitoTarifas;
    case 33:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 99:
        return toRetornoRegistroRecusado;
    // Codes without a case, such as 13 to 19, are kept as other occurrences, so an unknown code
    // does not stop a return.
    default:
        return toRetornoOutrasOcorrencias;
    }
}

} // namespace familia400
