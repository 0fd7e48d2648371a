/*
 * Reads a title's instalments and a collection setup from the database and combines them into a
 * slip title, whose numbers, parties and instruction lines vary by bank code. LerParcelasBoleto
 * and LerSetupBoleto supply plain structs, and PrepararTituloRemessa turns one of each into a
 * TgbTitulo without touching the database; PrepararTituloBoleto is the same path behind a check of
 * the bank. AtribuirSetupBoleto is the writing side: it stores the setup code, bank and slip
 * number on the instalments, so it has to run before a setup can be looked up from an instalment's
 * own code.
 */
#include "slip_preparation.h"

#include "banking/slipkit/banks/nosso_numero_097.h"
#include "banking/slipkit/slip_error.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"

#include <QDir>

#include <algorithm>

namespace {

// Only PrepararTituloBoleto enforces this list. Each code here also has a case in the switch of
// PrepararTituloRemessa that sets NossoNumero, so a bank added here needs a case there too, or its
// slip would come out without that number.
const int kBancos[] = {1, 104, 341, 399, 275, 237, 756, 3, 97};

QString zeros(long long v, int n) { return PadL(QString::number(v), n, QStringLiteral("0")); }
QString zeros(const QString &v, int n) { return PadL(v, n, QStringLiteral("0")); }
// The capital MM matters: in Qt's date formats it is the month, while mm stands for minutes. An
// invalid date gives an empty string, so the text around it is still printed, just without a date.
QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// how one bank words its lines
struct Estilo
{
    bool linhaTitulo = true;      // the title line (and the invoice lines after it)
    bool notaComTitulo = false;   // the invoice-and-title lines instead
    bool prefixoDoc = false;      // "DOC.:" before the title line
    // The bank-specific wordings are narrow literals that may hold accents, as " Até " does, so
    // instrucoes decodes them with fromUtf8. Reading them as Latin-1 would garble the accented
    // ones.
    const char *rotuloChave = "   Chave NFe:";
    const char *ateDesconto = " ATE ";
    bool vazioSemDesconto = false; // an empty line where no discount is
    bool vazioSemJuros = false;    // an empty line where no interest is
    // Selects only the wording of the interest line. Whether the line appears at all depends on
    // the amount, which instrucoes tests first.
    enum { Mora, MoraMinuscula, CobrarJuros } juros = Mora;
    bool multa = false;
    // How many of the setup's messages are printed, counted from the first. It must not exceed 5,
    // the size of SetupBoleto::mensagens, because the loop in instrucoes indexes that array
    // without another check.
    int mensagens = 5;
    bool linhaBasa = false;
};

// Starts from the defaults and changes only what differs for the bank. Banks 341 and 399 have no
// case and use the defaults as they are, and so does any other code that reaches here through
// PrepararTituloRemessa.
Estilo estiloDo(int banco)
{
    Estilo e;
    switch (banco) {
    case 1:
        e.rotuloChave = "   Chave NFe :";
        break;
    case 104:
    case 275:
        e.linhaTitulo = false;
        e.notaComTitulo = true;
        break;
    case 756:
        // the fine the SICOOB files register is printed as well
        e.linhaTitulo = false;
        e.notaComTitulo = true;
        e.multa = true;
        break;
    case 237:
        e.ateDesconto = " Até ";
        e.juros = Estilo::MoraMinuscula;
        e.multa = true;
        break;
    case 3:
        e.linhaTitulo = false;
        e.notaComTitulo = true;
        e.vazioSemDesconto = true;
        e.vazioSemJuros = true;
        e.mensagens = 4;
        e.linhaBasa = true;
        break;
    case 97:
        e.prefixoDoc = true;
        e.ateDesconto = " até ";
        e.juros = Estilo::CobrarJuros;
        e.multa = true;
        break;
    default:
        break;
    }
    return e;
}

// Adds the lines in a fixed order: title and invoice, discount, interest, fine, setup messages,
// agreement line. The blank lines are part of the layout, since for bank 3 they hold the place of
// a missing discount or interest line and so keep the later lines at the same height.
QStringList instrucoes(const ParcelaBoleto &p, const SetupBoleto &s, int banco)
{
    const Estilo e = estiloDo(banco);
    const QString vencimento = data(p.vencimento);
    const QString linhaTitulo = p.titulo + QStringLiteral("   Parcela :") + QString::number(p.parcela) +
                                QLatin1Char('/') + QString::number(p.parcelas);
    // Decides more than the invoice lines. For the banks with notaComTitulo (104, 275, 756 and 3)
    // the title text is printed only as part of the invoice line, so an instalment without an
    // invoice number gets neither there.
    const bool comNota = !p.numeroNF.isEmpty();
    const QString linhaChave = EnderecoPortalNFe() + QString::fromUtf8(e.rotuloChave) + p.chaveNFe;
    QStringList l;
    if (e.linhaTitulo) {
        l << (e.prefixoDoc ? QStringLiteral("DOC.:") : QString()) + linhaTitulo;
        if (comNota)
            l << QStringLiteral("Nota Fiscal ") + p.numeroNF + QStringLiteral("   ") << linhaChave;
    }
    if (e.notaComTitulo && comNota)
        l << QStringLiteral("Nota Fiscal ") + p.numeroNF + QStringLiteral("    ") + linhaTitulo << linhaChave;
    // the discount joins the lines above, it does not replace them
    if (p.desconto > Decimal())
        l << QStringLiteral("DESCONTO DE R$ ") + FormatFloat(QStringLiteral("##,##0.00"), p.desconto) +
                 QString::fromUtf8(e.ateDesconto) + vencimento;
    else if (e.vazioSemDesconto)
        l << QString();
    const Decimal juros = p.jurosDiarios();
    const QString valorJuros = FormatFloat(QStringLiteral("#,##0.00"), juros);
    // A zero rate or a missing payment plan gives zero interest and therefore no interest line.
    // When there is interest, a blank line separates it from what stands above, whichever wording
    // follows.
    if (juros > Decimal()) {
        l << QString();
        switch (e.juros) {
        case Estilo::Mora:
            l << QStringLiteral("APOS ") + vencimento + QStringLiteral(" MORA DIARIA DE R$ ") + valorJuros;
            break;
        case Estilo::MoraMinuscula:
            l << QStringLiteral("APOS ") + vencimento + QStringLiteral(" Mora diária de r$ ") + valorJuros;
            break;
        case Estilo::CobrarJuros:
            l << QStringLiteral("Após ") + vencimento + QStringLiteral(" cobrar juros : ") + valorJuros +
                     QStringLiteral(" ao dia");
            break;
        }
    } else if (e.vazioSemJuros) {
        l << QString();
    }
    if (e.multa && p.valorMulta() > Decimal())
        l << QString() << QStringLiteral("Multa ") + FormatFloat(QStringLiteral("#,##0.00"), p.valorMulta());
    // Empty messages are added as well, so the number of message lines depends on the bank alone
    // and not on how many texts the setup has filled in.
    for (int i = 0; i < e.mensagens; ++i)
        l << s.mensagens[i];
    if (e.linhaBasa)
        l << QStringLiteral("ARRECADAÇÃO BASA CONVENIO ") + s.convenio + QStringLiteral(" AGENCIA ") + s.agencia +
                 QLatin1Char('-') + s.agenciaDigito;
    return l;
}

QString nossoNumeroConvenio(const SetupBoleto &s, int fatura, int curto)
{
    return NossoNumeroConvenio(s.convenio, fatura, curto);
}

} // namespace

// juroMora is a percentage per day, applied to the full valor and not to the balance left after
// recebido. With valor 1000.00 and juroMora 0.033 the product is 33, and dividing by 100 gives
// 0.3300 a day, kept to four places.
Decimal ParcelaBoleto::jurosDiarios() const { return (valor.round(4) * juroMora).divide(Decimal(100), 4); }

// The same calculation with the fine's percentage: valor 1000.00 and multa 2 give 20.0000. It is a
// single amount, not one per day.
Decimal ParcelaBoleto::valorMulta() const { return (valor.round(4) * multa).divide(Decimal(100), 4); }

bool BancoComBoleto(int banco) { return std::find(std::begin(kBancos), std::end(kBancos), banco) != std::end(kBancos); }

QString EnderecoPortalNFe()
{
    return Deployment::current().value(QStringLiteral("NFE/PORTAL"), QStringLiteral("www.nfe.fazenda.gov.br/portal"));
}

std::unique_ptr<TgbTitulo> PrepararTituloBoleto(const ParcelaBoleto &p, const SetupBoleto &s, int banco)
{
    // The check comes before anything is built, so a refused bank leaves no half-filled title. The
    // code is padded for the message, so bank 33 is reported as 033.
    if (!BancoComBoleto(banco))
        throw ErroBoleto(QStringLiteral("Os boletos para o banco %1 não estão disponíveis")
                             .arg(PadL(QString::number(banco), 3, QStringLiteral("0"))));
    return PrepararTituloRemessa(p, s, banco);
}

// Fills the fields common to all banks first, then lets the switch overwrite what a bank wants
// differently. That order has to stay: the cases replace SeuNumero, NumeroDocumento, the payer's
// name and the beneficiary's codes, and common assignments placed after them would undo this. A
// bank without a case keeps the common values and an empty NossoNumero.
std::unique_ptr<TgbTitulo> PrepararTituloRemessa(const ParcelaBoleto &p, const SetupBoleto &s, int banco)
{
    auto t = std::make_unique<TgbTitulo>();
    const QString fatura = QString::number(p.fatura);
    t->SeuNumero = fatura;
    t->NumeroDocumento = zeros(p.fatura, 6);
    t->Carteira = s.carteira;
    t->Convenio = s.convenio.trimmed();
    t->DataDocumento = p.emissao;
    t->DataVencimento = p.vencimento;
    // The slip asks for what is still owed: a value of 500.00 with 120.00 already received gives
    // 380.00. The interest and fine lines are still worked out from the full value.
    t->ValorDocumento = (p.valor - p.recebido).round(2);
    t->PercentualMulta = p.multa;
    t->EspecieDocumento = edDuplicataMercantil;
    t->Instrucoes = instrucoes(p, s, banco);

    TgbCedente &ced = t->Cedente;
    ced.Nome = p.empresaRazao;
    ced.CodigoCedente = s.conta;
    ced.DigitoCodigoCedente = s.contaDigito;
    // Taken from the instalment's own bank, not from the banco argument that selects the layout.
    // Case 97 replaces it later with the setup's bank.
    ced.ContaBancaria.Banco.setCodigo(QString::number(p.banco));
    ced.ContaBancaria.CodigoAgencia = s.agencia;
    ced.ContaBancaria.DigitoAgencia = s.agenciaDigito;
    ced.ContaBancaria.NumeroConta = s.conta;
    ced.ContaBancaria.DigitoConta = s.contaDigito;

    TgbPessoa &sac = t->Sacado;
    if (p.pessoa == QLatin1String("F")) {
        sac.TipoInscricao = tiPessoaFisica;
        sac.NumeroCPFCGC = p.cpf;
    } else if (p.pessoa == QLatin1String("J")) {
        sac.TipoInscricao = tiPessoaJuridica;
        sac.NumeroCPFCGC = p.cnpj;
    } else {
        // With any other value of pessoa, including an empty one, no CPF or CNPJ is copied, and
        // the title goes out without a payer registration number.
        sac.TipoInscricao = tiOutro;
    }
    // Customer 42 becomes "00042-" in front of the name. Banks 275, 237 and 756 keep this prefix
    // but follow it with the trade name, while banks 1 and 97 drop it.
    const QString codigoCliente = zeros(p.cliente, 5) + QLatin1Char('-');
    sac.Nome = codigoCliente + p.razao;
    sac.Endereco.Rua = p.endereco;
    // a payer without a house number: "S/N", never a number 0
    sac.Endereco.Numero = p.numero > 0 ? QString::number(p.numero) : QStringLiteral("S/N");
    sac.Endereco.Bairro = p.bairro;
    sac.Endereco.Cidade = p.cidade;
    sac.Endereco.setEstado(p.uf.left(2));
    sac.Endereco.setCEP(p.cep.left(10));
    sac.Endereco.EMail = p.email;

    // For the banks that identify the beneficiary by CEDENTE, the code and the account number must
    // both change, or the slip would mix CEDENTE with the CONTA values set above. Case 104 needs
    // only the code changed and so does not use this helper.
    auto cedenteDoSetup = [&] {
        ced.CodigoCedente = s.cedente.trimmed();
        ced.DigitoCodigoCedente = s.cedenteDigito.trimmed();
        ced.ContaBancaria.NumeroConta = s.cedente.trimmed();
        ced.ContaBancaria.DigitoConta = s.cedenteDigito.trimmed();
    };
    switch (banco) {
    case 1: {
        t->SeuNumero = zeros(p.fatura, 7);
        t->NumeroDocumento = zeros(p.fatura, 7);
        t->NossoNumero = NossoNumeroBancoBrasil(s.convenio, s.cooperado, p.fatura);
        sac.Nome = p.razao;
        break;
    }
    case 104:
        // SIGCB: the instalment number is the 15-digit sequence of the nosso
        // número, the setup's beneficiary code (CEDENTE) the slip's code
        t->NossoNumero = fatura;
        ced.CodigoCedente = s.cedente.trimmed();
        ced.DigitoCodigoCedente = s.cedenteDigito.trimmed();
        break;
    case 399:
        // The last argument is the width of the instalment number when the agreement is not 7
        // digits long. It is 4 here and for bank 275, but 8 for bank 341.
        t->NossoNumero = nossoNumeroConvenio(s, p.fatura, 4);
        break;
    case 341:
        t->NossoNumero = nossoNumeroConvenio(s, p.fatura, 8);
        break;
    case 275:
        t->NossoNumero = nossoNumeroConvenio(s, p.fatura, 4);
        sac.Nome = codigoCliente + p.fantasia;
        break;
    case 237:
        t->NumeroDocumento = zeros(p.fatura, 7);
        t->NossoNumero = zeros(p.fatura, 11);
        sac.Nome = codigoCliente + p.fantasia;
        t->LocalPagamento = s.localPagamento;
        break;
    case 756:
        t->NumeroDocumento = zeros(p.fatura, 7);
        t->NossoNumero = zeros(p.fatura, 7);
        cedenteDoSetup();
        // This bank's agreement field carries the CEDENTE code, so the CONVENIO value assigned
        // with the common fields is replaced.
        t->Convenio = s.cedente.trimmed();
        sac.Nome = codigoCliente + p.fantasia;
        break;
    case 3:
        // Filled up to six places with blanks, where the other banks use zeros.
        t->NumeroDocumento = PadL(fatura, 6, QStringLiteral(" "), PadDireita);
        t->NossoNumero = s.convenio.trimmed() + zeros(p.fatura, 12);
        break;
    case 97:
        t->SeuNumero = zeros(p.fatura, 7);
        t->NumeroDocumento = zeros(p.fatura, 7);
        t->NossoNumero = NossoNumeroCrediSIS(p.empresaCNPJ, s.agencia, s.cedente, p.fatura);
        // The length is checked after the number is composed, so a part that is too long or too
        // short shows up here. Throwing stops the slip before a number of the wrong size reaches
        // the title's barcode data or a bank file.
        if (t->NossoNumero.size() != 20)
            throw ErroBoleto(QStringLiteral("A fatura %1 não cabe no nosso número da CrediSIS (agência de 4, "
                                            "convênio de 6 e fatura de 6 dígitos)")
                                 .arg(p.fatura));
        cedenteDoSetup();
        ced.ContaBancaria.Banco.setCodigo(QString::number(s.banco));
        sac.Nome = p.razao;
        ced.Nome = p.empresaRazao + QStringLiteral("    ") + p.empresaCNPJ;
        break;
    }
    return t;
}

// The agreement is measured after trimming, since LerSetupBoleto does not trim it. Agreement
// 1234567 with instalment 89 gives 12345670000000089 and ignores curto; agreement 123456 with
// curto 4 gives 1234560089.
QString NossoNumeroConvenio(const QString &convenio, int fatura, int curto)
{
    const QString c = convenio.trimmed();
    if (c.size() == 7)
        return zeros(c, 7) + zeros(fatura, 10);
    return c + zeros(fatura, curto);
}

// The digits of the instalment are counted before padding, so a number that is too long raises the
// error instead of lengthening the result. Agreement 1234567, member 12 and instalment 345 give
// 1234567 0012 000345 without the spaces; with member 0 the same instalment gives 1234567
// 0000000345.
QString NossoNumeroBancoBrasil(const QString &convenio, int cooperado, int fatura)
{
    const QString c = convenio.trimmed();
    const QString numero = QString::number(fatura);
    const auto naoCabe = [&](int posicoes) {
        return ErroBoleto(QStringLiteral("A fatura %1 não cabe nas %2 posições do nosso número do Banco do Brasil "
                                         "(convênio %3)")
                              .arg(fatura)
                              .arg(posicoes)
                              .arg(c));
    };
    if (c.size() == 7) {
        if (cooperado == 0) {
            if (numero.size() > 10)
                throw naoCabe(10);
            return c + zeros(fatura, 10);
        }
        if (numero.size() > 6)
            throw naoCabe(6);
        // The member code keeps only its last four digits, so the result stays at 17 digits even
        // with a longer code. The instalment was checked above and fills the remaining six.
        return c + zeros(cooperado, 4).right(4) + zeros(fatura, 6);
    }
    if (numero.size() > 5)
        throw naoCabe(5);
    return c + zeros(fatura, 5);
}

// Returns nullopt when the company has no setup with that code, and callers rely on this to tell
// "not registered" from a setup with empty fields.
std::optional<SetupBoleto> LerSetupBoleto(Connection &c, int empresa, int codigo)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT * FROM BOLETO WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto texto = [&](const QString &col) { return dbvalue::toString(q.value(col)); };
    SetupBoleto s;
    s.codigo = codigo;
    s.banco = int(dbvalue::toInt(q.value(QStringLiteral("BANCO"))));
    s.agencia = texto(QStringLiteral("AGENCIA")).trimmed();
    s.agenciaDigito = texto(QStringLiteral("AGENCIA_DIGITO")).trimmed();
    s.conta = texto(QStringLiteral("CONTA")).trimmed();
    s.contaDigito = texto(QStringLiteral("CONTA_DIGITO")).trimmed();
    // CEDENTE, its digit and CONVENIO are not trimmed here, unlike their neighbours. Code that
    // measures them or joins them to other digits has to trim them itself, as NossoNumeroConvenio
    // does.
    s.cedente = texto(QStringLiteral("CEDENTE"));
    s.cedenteDigito = texto(QStringLiteral("CEDENTE_DIGITO"));
    s.convenio = texto(QStringLiteral("CONVENIO"));
    s.cooperado = int(dbvalue::toInt(q.value(QStringLiteral("COOPERADO"))));
    s.carteira = texto(QStringLiteral("CARTEIRA")).trimmed();
    s.localPagamento = texto(QStringLiteral("LOCAL_PAGAMENTO")).trimmed();
    for (int i = 0; i < 5; ++i) {
        // The columns are numbered from 1 and the array from 0, so TEXTO_MSG_1 lands in
        // mensagens[0] and TEXTO_MSG_5 in mensagens[4].
        s.mensagens[i] = texto(QStringLiteral("TEXTO_MSG_%1").arg(i + 1)).trimmed();
        s.imprimirMensagem[i] = texto(QStringLiteral("IMP_MSG_%1").arg(i + 1)).trimmed() == QLatin1String("S");
    }
    const QVariant taxa = q.value(QStringLiteral("TAXA_COBRANCA"));
    s.taxaCobranca = dbvalue::isNull(taxa) ? Decimal() : dbvalue::toDecimal(taxa);
    return s;
}

std::vector<ParcelaBoleto> LerParcelasBoleto(Connection &c, int empresa, int receber, const QString &numeroNF,
                                             const QString &chaveNFe)
{
    ::Query q(&c);
    // The plan, company, customer and city are left joins, so an instalment still comes back when
    // one of them is missing, with those columns null. The customer's finance e-mail is used
    // unless it is null or blank, and then the general one takes its place.
    q.setSQL(QStringLiteral(
        "SELECT R.RECEBER, R.TITULO, R.EMISSAO, R.ANOTACAO, P.FATURA, P.PARCELA, P.BANCO, P.CODIGO_COBRANCA, "
        "P.VALOR, P.VALOR_RECEBIDO, P.VALOR_DESCONTO, P.VENCIMENTO, P.BOLETO, F.PARCELAS, F.JURO_MORA, F.MULTA, "
        "E.RAZAO AS EMPRESA_RAZAO, E.CNPJ AS EMPRESA_CNPJ, C.CLIENTE, C.RAZAO, C.FANTASIA, C.PESSOA, C.CPF, C.CNPJ, "
        "C.ENDERECO, C.NUMERO, C.BAIRRO, C.CEP, COALESCE(NULLIF(TRIM(C.EMAIL_FINANCEIRO), ''), C.EMAIL) AS EMAIL_FINANCEIRO, CI.DESCRICAO AS NOME_CIDADE, CI.UF "
        "FROM RECEBER R JOIN RECEBER_PARCELA P ON P.RECEBER = R.RECEBER "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "LEFT JOIN EMPRESA E ON E.EMPRESA = R.EMPRESA "
        "LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
        "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
        "WHERE R.EMPRESA = :EMPRESA AND R.RECEBER = :RECEBER ORDER BY P.PARCELA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("RECEBER"), receber);
    q.Open();
    std::vector<ParcelaBoleto> parcelas;
    for (int r = 0; r < q.RecordCount(); ++r) {
        auto v = [&](const char *col) { return q.value(QString::fromLatin1(col), r); };
        // These helpers turn a null column into an empty text or a zero, so a missing payment plan
        // simply means no interest and no fine. They read row r of the result directly and do not
        // move a cursor.
        auto texto = [&](const char *col) { return dbvalue::isNull(v(col)) ? QString() : dbvalue::toString(v(col)).trimmed(); };
        auto inteiro = [&](const char *col) { return dbvalue::isNull(v(col)) ? 0 : int(dbvalue::toInt(v(col))); };
        auto decimal = [&](const char *col) { return dbvalue::isNull(v(col)) ? Decimal() : dbvalue::toDecimal(v(col)); };
        ParcelaBoleto p;
        p.receber = inteiro("RECEBER");
        p.titulo = texto("TITULO");
        p.anotacao = texto("ANOTACAO");
        p.emissao = v("EMISSAO").toDate();
        p.fatura = inteiro("FATURA");
        p.parcela = inteiro("PARCELA");
        p.parcelas = inteiro("PARCELAS");
        p.banco = inteiro("BANCO");
        p.codigoCobranca = inteiro("CODIGO_COBRANCA");
        p.valor = decimal("VALOR");
        p.recebido = decimal("VALOR_RECEBIDO");
        p.desconto = decimal("VALOR_DESCONTO");
        p.vencimento = v("VENCIMENTO").toDate();
        p.boleto = texto("BOLETO");
        p.juroMora = decimal("JURO_MORA");
        p.multa = decimal("MULTA");
        p.empresaRazao = texto("EMPRESA_RAZAO");
        p.empresaCNPJ = texto("EMPRESA_CNPJ");
        p.cliente = inteiro("CLIENTE");
        p.razao = texto("RAZAO");
        p.fantasia = texto("FANTASIA");
        p.pessoa = texto("PESSOA");
        p.cpf = texto("CPF");
        p.cnpj = texto("CNPJ");
        p.endereco = texto("ENDERECO");
        p.numero = inteiro("NUMERO");
        p.bairro = texto("BAIRRO");
        p.cep = texto("CEP");
        p.email = texto("EMAIL_FINANCEIRO");
        p.cidade = texto("NOME_CIDADE");
        p.uf = texto("UF");
        // The invoice belongs to the title and not to an instalment, so every row gets the same
        // pair. The taxa field is not filled here, as it comes from the setup.
        p.numeroNF = numeroNF;
        p.chaveNFe = chaveNFe;
        parcelas.push_back(std::move(p));
    }
    return parcelas;
}

QString PastaImagensBoleto() { return Deployment::current().mapDriveC(QStringLiteral("C:\\cobranca\\")); }

QString ArquivoImagemBoleto(int fatura)
{
    return QDir(PastaImagensBoleto()).filePath(QStringLiteral("boleto") + zeros(fatura, 7) + QStringLiteral(".jpg"));
}

// The whole body may run again after a conflict, so the rows are read, the counter raised and the
// instalments updated afresh on each attempt. Without a setup, the code and bank are written as 0,
// the stored slip numbers stay untouched and the answer is 0.
int AtribuirSetupBoleto(Connection &c, int empresa, int receber, const std::optional<SetupBoleto> &setup)
{
    int atribuidas = 0;
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        ::Query parcelas(&c);
        parcelas.setSQL(QStringLiteral("SELECT P.FATURA, P.CODIGO_COBRANCA, P.BOLETO FROM RECEBER_PARCELA P "
                                       "JOIN RECEBER R ON R.RECEBER = P.RECEBER WHERE R.EMPRESA = :EMPRESA AND "
                                       "R.RECEBER = :RECEBER ORDER BY P.PARCELA"));
        parcelas.setParam(QStringLiteral("EMPRESA"), empresa);
        parcelas.setParam(QStringLiteral("RECEBER"), receber);
        parcelas.Open();
        struct Linha {
            long long fatura;
            bool numerar;
        };
        std::vector<Linha> linhas;
        for (int r = 0; r < parcelas.RecordCount(); ++r) {
            const QVariant cob = parcelas.value(QStringLiteral("CODIGO_COBRANCA"), r);
            const QVariant bol = parcelas.value(QStringLiteral("BOLETO"), r);
            const bool mesmoSetup = setup && !dbvalue::isNull(cob) && dbvalue::toInt(cob) == setup->codigo;
            const bool temNumero = !dbvalue::isNull(bol) && !dbvalue::toString(bol).trimmed().isEmpty();
            // An instalment keeps its slip number only if it already has one and is already on
            // this same setup. Moving it to another setup gives it a new number from that setup's
            // counter, while assigning the same setup twice changes no numbers.
            linhas.push_back({dbvalue::toInt(parcelas.value(QStringLiteral("FATURA"), r)),
                              setup && !(mesmoSetup && temNumero)});
        }
        long long proximo = 0;
        const long long quantos = std::count_if(linhas.begin(), linhas.end(), [](const Linha &l) { return l.numerar; });
        if (setup && quantos > 0) {
            // the counter raised first: the row stays locked to this transaction
            ::Query contador(&c);
            contador.setSQL(QStringLiteral("UPDATE BOLETO SET NUMERO = COALESCE(NUMERO, 1) + :QUANTOS "
                                           "WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = :CODIGO RETURNING NUMERO"));
            contador.setParam(QStringLiteral("QUANTOS"), quantos);
            contador.setParam(QStringLiteral("EMPRESA"), empresa);
            contador.setParam(QStringLiteral("CODIGO"), setup->codigo);
            AbrirAguardando(contador);
            const bool achou = !contador.IsEmpty();
            // The update returns the counter after the raise, so subtracting gives the first
            // number of the reserved block. With NUMERO at 100 and three instalments to number, it
            // returns 103, the slips get 100, 101 and 102, and the next run starts at 103. A null
            // counter counts as 1.
            proximo = (achou ? dbvalue::toInt(contador.value(QStringLiteral("NUMERO"))) : 0) - quantos;
        }
        // Cleared again because the variable lives outside the retried block; otherwise a second
        // attempt would add to the count of the failed one.
        atribuidas = 0;
        for (const Linha &l : linhas) {
            ::Query q(&c);
            q.setSQL(l.numerar ? QStringLiteral("UPDATE RECEBER_PARCELA SET CODIGO_COBRANCA = :CODIGO, BANCO = :BANCO, "
                                                "BOLETO = :BOLETO WHERE FATURA = :FATURA")
                               : QStringLiteral("UPDATE RECEBER_PARCELA SET CODIGO_COBRANCA = :CODIGO, BANCO = :BANCO "
                                                "WHERE FATURA = :FATURA"));
            q.setParam(QStringLiteral("CODIGO"), setup ? setup->codigo : 0);
            q.setParam(QStringLiteral("BANCO"), setup ? setup->banco : 0);
            // The number is used up before the update runs, so if the instalment turns out to have
            // been deleted, its number is left as a gap and not handed to the next one.
            if (l.numerar)
                q.setParam(QStringLiteral("BOLETO"), QString::number(proximo++));
            q.setParam(QStringLiteral("FATURA"), l.fatura);
            // an instalment deleted meanwhile by another station is not counted
            if (ExecutarAguardando(q) > 0 && setup)
                ++atribuidas;
        }
        tx.commit();
    });
    return atribuidas;
}
