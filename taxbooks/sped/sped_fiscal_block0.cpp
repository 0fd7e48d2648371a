// Block 0 of the SPED Fiscal file and what the run prepares before it: the
// company with its accountant, the file name, the ICMS due date and the
// inventory total; and the run's order of blocks.
#include "taxbooks/sped/sped_fiscal_generation.h"

#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/sped/sped_fiscal_selection.h"

#include "core/data/connection.h"
#include "core/utils/date_routines.h"
#include "core/utils/text_routines.h"

#include <QSet>

using SpedFiscal::Selecao;

namespace {

// Pads on the left and never cuts: "7" with n = 3 gives "007", a longer text stays whole, and an
// empty one becomes all zeros.
QString zeros(const QString &t, int n) { return t.rightJustified(n, QLatin1Char('0')); }

// The prefix keeps a customer and a supplier with the same code apart: code 42 gives CLI0000042
// for one and FOR0000042 for the other.
QString participante(const char *prefixo, long long codigo)
{
    return QString::fromLatin1(prefixo) + zeros(QString::number(codigo), 7);
}

// the area code and the number; nothing when there is no number (an area
// code alone is no telephone)
QString telefone(const QString &ddd, const QString &numero)
{
    // Emptiness is tested after the cleaning, so a number that consists only of removed characters
    // counts as none.
    const QString n = RemoverCaracteresEspeciais(numero.trimmed());
    return n.isEmpty() ? QString() : RemoverCaracteresEspeciais(ddd + n);
}

// customers and suppliers: one 0150 each, customers first
void participantes(ExecucaoSpedFiscal &run, TRegistro0150 &r0150, const QString &sql, const char *prefixo,
                   bool municipioPreenchido)
{
    // The statement's :EMPRESA, :DE and :ATE are not passed here; they come from the run, so the
    // SQL has to use those names.
    const Selecao s(run, sql);
    for (int i = 0; i < s.tamanho(); ++i) {
        // Nothing is returned to test, so a cancelled run can leave this loop only by an
        // exception, which also skips the closing of the file.
        SpedFiscal::VerificarCancelamento(run);
        // Anything but "J", a blank included, is written as a natural person: CPF filled, CNPJ and
        // IE empty.
        const bool juridica = s.texto(i, "PESSOA") == QLatin1String("J");
        // With municipioPreenchido a short code is padded to seven digits, "12345" to "0012345",
        // but an empty one stays empty instead of turning into seven zeros. Without it the code
        // goes out as read.
        const QString ibge = s.texto(i, "IBGE");
        // The one record object serves every row and keeps its values between lines. Each field is
        // therefore set on each pass, the empty ones too: otherwise a person after a company would
        // carry the company's CNPJ.
        r0150.set("COD_PART", participante(prefixo, s.inteiro(i, "CODIGO")))
            .set("NOME", s.texto(i, "RAZAO"))
            .set("COD_PAIS", s.texto(i, "CODIGO_PAIS"))
            .set("CNPJ", juridica ? s.texto(i, "CNPJ") : QString())
            .set("CPF", juridica ? QString() : s.texto(i, "CPF"))
            .set("IE", juridica ? s.texto(i, "IE") : QString())
            .set("COD_MUN", municipioPreenchido && !ibge.isEmpty() ? zeros(ibge, 7) : ibge)
            .set("SUFRAMA", s.texto(i, "SUFRAMA"))
            .set("END", s.texto(i, "ENDERECO"))
            .set("NUM", s.texto(i, "NUMERO"))
            .set("COMPL", QString())
            .set("BAIRRO", s.texto(i, "BAIRRO"));
        r0150.Gravar();
    }
}

// the columns of a participant; a city without country is a Brazilian one
const char *const kParticipante =
    "%1 AS CODIGO, X.RAZAO, X.PESSOA, X.CNPJ, X.CPF, X.INSCRICAO AS IE, X.SUFRAMA, X.ENDERECO, X.NUMERO, "
    "X.BAIRRO, COALESCE(P.BANCO_CENTRAL, 1058) AS CODIGO_PAIS, M.IBGE FROM %2 X "
    "LEFT JOIN CIDADE D ON D.CIDADE = X.CIDADE LEFT JOIN PAISES P ON P.CODIGO = D.PAIS "
    "LEFT JOIN MUNICIPIO M ON M.CODIGO = D.CODIGO_MUNICIPIO ";

} // namespace

// Reads the company and its accountant in one row. The joins are LEFT joins, so a missing city,
// municipality or accountant does not lose the company. A blank state on the company's row is
// replaced by its city's state. The accountant's MUNICIPIO column is matched against
// CIDADE.CIDADE, so it holds a city code, and the IBGE code is reached through that city.
std::optional<EmpresaSpedFiscal> CarregarEmpresaSpedFiscal(Connection &c, int empresa)
{
    // the responsible person is not read by the file: a company without
    // one is still found
    const Selecao s(c,
                    QStringLiteral(
                        "SELECT E.EMPRESA, E.RAZAO, E.FANTASIA, E.ENDERECO, E.DDD_FONE AS DDD, E.FONE, E.FAX, E.EMAIL, "
                        "E.NUMERO, E.CNPJ, E.INSCRICAO AS IE, E.INSCRICAO_MUNICIPAL AS IM, E.SUFRAMA, E.BAIRRO, E.CEP, "
                        "CI.DESCRICAO AS CIDADE, COALESCE(NULLIF(TRIM(E.UF), ''), CI.UF) AS UF, "
                        "MU.IBGE AS CODIGO_MUNICIPIO, C.CONTADOR, C.NOME AS CONTADOR_NOME, "
                        "C.ENDERECO AS CONTADOR_ENDERECO, C.ENDERECO_NUMERO AS CONTADOR_ENDERECO_NUMERO, "
                        "C.BAIRRO AS CONTADOR_BAIRRO, CM.IBGE AS CONTADOR_MUNICIPIO, C.CEP AS CONTADOR_CEP, "
                        "C.DDD_FONE AS CONTADOR_DDD, C.FONE AS CONTADOR_FONE, C.FAX AS CONTADOR_FAX, "
                        "C.CRC AS CONTADOR_CRC, C.CPF AS CONTADOR_CPF, C.CNPJ AS CONTADOR_CNPJ, "
                        "C.EMAIL AS CONTADOR_EMAIL FROM EMPRESA E "
                        "LEFT JOIN CIDADE CI ON CI.CIDADE = E.CIDADE "
                        "LEFT JOIN MUNICIPIO MU ON MU.CODIGO = CI.CODIGO_MUNICIPIO "
                        "LEFT JOIN CONTADOR C ON C.CONTADOR = E.CONTADOR "
                        "LEFT JOIN CIDADE CC ON CC.CIDADE = C.MUNICIPIO "
                        "LEFT JOIN MUNICIPIO CM ON CM.CODIGO = CC.CODIGO_MUNICIPIO WHERE E.EMPRESA = :EMPRESA"),
                    {{"EMPRESA", empresa}});
    // No row means that the company code does not exist, and the caller gets nullopt rather than
    // an empty company.
    if (s.vazia())
        return std::nullopt;
    EmpresaSpedFiscal e;
    e.empresa = empresa;
    const auto t = [&s](const char *col) { return s.texto(0, col); };
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.cnpj = t("CNPJ");
    e.ie = t("IE");
    e.im = t("IM");
    e.suframa = t("SUFRAMA");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.bairro = t("BAIRRO");
    e.cep = t("CEP");
    e.cidade = t("CIDADE");
    e.uf = t("UF");
    e.codigoMunicipio = t("CODIGO_MUNICIPIO");
    e.email = t("EMAIL");
    e.ddd = t("DDD");
    e.fone = t("FONE");
    e.fax = t("FAX");
    // The tested column is the accountant table's own key, not the code on the company's row, so a
    // code that points to no accountant counts as having none.
    e.temContador = !dbvalue::isNull(s.valor(0, "CONTADOR"));
    e.contadorNome = t("CONTADOR_NOME");
    e.contadorEndereco = t("CONTADOR_ENDERECO");
    e.contadorNumero = t("CONTADOR_ENDERECO_NUMERO");
    e.contadorBairro = t("CONTADOR_BAIRRO");
    e.contadorMunicipio = t("CONTADOR_MUNICIPIO");
    e.contadorCep = t("CONTADOR_CEP");
    e.contadorDdd = t("CONTADOR_DDD");
    e.contadorFone = t("CONTADOR_FONE");
    e.contadorFax = t("CONTADOR_FAX");
    e.contadorCrc = t("CONTADOR_CRC");
    e.contadorCpf = t("CONTADOR_CPF");
    e.contadorCnpj = t("CONTADOR_CNPJ");
    e.contadorEmail = t("CONTADOR_EMAIL");
    return e;
}

// Builds the name from the first 30 characters of the company name, the year, an underscore and
// the first three letters of the month name, in capitals. "Loja A/B Ltda." in 2024 starts as "LOJA
// AB LTDA2024_". Two companies that share their first 30 characters get the same name for the same
// month.
QString NomeArquivoSpedFiscal(const QString &razao, int ano, int mes)
{
    const QString nome =
        (razao.left(30) + QString::number(ano) + QLatin1Char('_') + NomeMes(mes).left(3)).toUpper();
    // Only letters, digits, spaces, hyphens and underscores pass. Accented letters are kept, while
    // slashes and dots go, so the company name cannot add a folder to the path. The cut to 30 came
    // before, so the name part can end up shorter.
    QString seguro;
    for (const QChar ch : nome)
        if (ch.isLetterOrNumber() || ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == QLatin1Char('_'))
            seguro += ch;
    return seguro.trimmed() + QStringLiteral(".TXT");
}

// Gives the due date as a number of days after the period's end, with the collection code. A row
// without validity date sorts last, so it serves only when no dated row applies. With a period
// ending on 31 January and VENCIMENTO_APOS of 10, the due date is 10 February.
VencimentoIcms VencimentoIcmsSpedFiscal(Connection &c, int empresa, const QDate &fim)
{
    // the row in force at the period's end (the latest validity up to it)
    const Selecao s(c,
                    QStringLiteral("SELECT FIRST 1 CODIGO_RECOLHIMENTO, VENCIMENTO_APOS FROM IMPOSTO_CADASTRO "
                                   "WHERE EMPRESA = :EMPRESA AND CODIGO = 1 AND (VIGENCIA IS NULL OR VIGENCIA <= :ATE) "
                                   "ORDER BY VIGENCIA DESC NULLS LAST"),
                    {{"EMPRESA", empresa}, {"ATE", fim}});
    // Without a matching row the tax falls due on the last day of the period, and the code is
    // empty.
    if (s.vazia())
        return {fim, QString()};
    return {fim.addDays(s.inteiro(0, "VENCIMENTO_APOS")), s.texto(0, "CODIGO_RECOLHIMENTO")};
}

// Each cost is rounded before it is multiplied by the stock, and the sum is rounded once more at
// the end. Rounded to cents, a cost of 1.234 with a stock of 10 adds 12.30, not 12.34, so moving
// the rounding changes the total.
Decimal TotalInventarioSpedFiscal(Connection &c, int empresa, const QDate &data)
{
    const Selecao s(c,
                    QStringLiteral("SELECT PCUSTO, ESTOQUE FROM INVENTARIO WHERE EMPRESA = :EMPRESA AND DATA = :DATA"),
                    {{"EMPRESA", empresa}, {"DATA", data}});
    Decimal total;
    for (int i = 0; i < s.tamanho(); ++i)
        total += ArredondarDinheiro(s.decimal(i, "PCUSTO")) * s.decimal(i, "ESTOQUE");
    return ArredondarDinheiro(total);
}

// Writes block 0 in the file's order, from 0000 to the closing 0990. The file has to be open
// already, since each Gravar throws on a closed one. It also sets the layout version for the whole
// run, so it must come before the generation of any other block.
void GerarBloco0(ExecucaoSpedFiscal &run, const EmpresaSpedFiscal &e)
{
    TSpedFiscal &f = run.arquivo;
    const auto rce = [](const QString &t) { return RemoverCaracteresEspeciais(t); };

    // every record of the file is written in the version of the period
    f.definirVersao(SpedFiscal::VersaoDoPeriodo(run.inicio));
    // Made only after definirVersao: a record object takes its table when it is constructed and
    // keeps it, so one made earlier would not follow the period's version.
    TRegistro0000 r0000(f);
    // The version is written with three digits, 7 as "007". Of finalidade and atividade only the
    // first character reaches the file, so the texts given by the run have to begin with their
    // code.
    r0000.set("COD_VER", zeros(QString::number(f.versao()), 3))
        .set("COD_FIN", run.finalidade.left(1))
        .set("DT_INI", run.inicio)
        .set("DT_FIN", run.fim)
        .set("NOME", e.razao)
        .set("CNPJ", e.cnpj)
        .set("CPF", QString())
        .set("UF", e.uf)
        .set("IE", e.ie)
        .set("COD_MUN", e.codigoMunicipio)
        .set("IM", e.im)
        .set("SUFRAMA", e.suframa)
        .set("IND_PERFIL", run.perfil)
        .set("IND_ATIV", run.atividade.left(1));
    r0000.Gravar();
    // Block 0 is opened by a record object, not by one of the file's Abertura methods. It is still
    // counted through gravar, so 0990 includes it.
    TRegistro0001(f).Gravar();

    TRegistro0005 r0005(f);
    r0005.set("FANTASIA", rce(e.fantasia))
        .set("CEP", rce(e.cep))
        .set("END", rce(e.endereco))
        .set("NUM", e.numero)
        .set("COMPL", QString())
        .set("BAIRRO", rce(e.bairro))
        .set("FONE", telefone(e.ddd, e.fone))
        .set("FAX", telefone(e.ddd, e.fax))
        // an address kept whole: without its "@" and dots it would be none
        .set("EMAIL", e.email.trimmed());
    r0005.Gravar();

    TRegistro0100 r0100(f);
    // The area code is padded to two digits, so an empty one becomes "00"; telefone still gives
    // nothing when the accountant has no number.
    const QString ddd = zeros(e.contadorDdd, 2);
    r0100.set("NOME", rce(e.contadorNome.trimmed()))
        .set("CPF", rce(e.contadorCpf))
        .set("CRC", rce(e.contadorCrc))
        .set("CNPJ", rce(e.contadorCnpj))
        .set("CEP", rce(e.contadorCep))
        .set("END", rce(e.contadorEndereco.trimmed()))
        .set("NUM", e.contadorNumero)
        .set("COMPL", QString())
        .set("BAIRRO", rce(e.contadorBairro))
        .set("FONE", telefone(ddd, e.contadorFone))
        .set("FAX", telefone(ddd, e.contadorFax))
        .set("EMAIL", e.contadorEmail.trimmed())
        .set("COD_MUN", zeros(e.contadorMunicipio, 7));
    r0100.Gravar();

    // participants and products need both kinds of document; every
    // participant and product a document of block C names is among them
    // (the customers and items of models 1B and 04 too)
    if (run.entrada && run.saida) {
        TRegistro0150 r0150(f);
        // The status callback is optional and is tested before each call, as calling an unset one
        // would fail.
        if (run.situacao)
            run.situacao(QStringLiteral("Processando Entradas..."));
        // The IN subquery gives a customer once, however many invoices they have in the period.
        // Outbound documents are chosen by their issue date.
        participantes(run, r0150,
                      QStringLiteral("SELECT ") + QString::fromLatin1(kParticipante).arg(QStringLiteral("X.CLIENTE"),
                                                                                        QStringLiteral("CLIENTE")) +
                          QStringLiteral("WHERE X.CLIENTE IN (SELECT S.CLIENTE FROM NF_SAIDA S JOIN MODELO O ON "
                                         "O.CODIGO = S.MODELO WHERE S.EMPRESA = :EMPRESA AND S.EMISSAO BETWEEN :DE "
                                         "AND :ATE AND O.MODELO IN ('01', '1B', '04', '55') AND S.CANCELADA = 'N') "
                                         "ORDER BY X.CLIENTE"),
                      "CLI", true);
        // Suppliers go by the entry date, so an invoice issued last month and entered in this one
        // brings its supplier in. Their municipality code is not padded, unlike the customers'.
        participantes(run, r0150,
                      QStringLiteral("SELECT ") + QString::fromLatin1(kParticipante).arg(QStringLiteral("X.FORNECEDOR"),
                                                                                        QStringLiteral("FORNECEDOR")) +
                          QStringLiteral("WHERE X.FORNECEDOR IN (SELECT N.FORNECEDOR FROM NF_ENTRADA N WHERE "
                                         "N.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :DE AND :ATE AND "
                                         "N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8)) ORDER BY X.FORNECEDOR"),
                      "FOR", false);

        // The next query joins its sources with OR over IN subqueries, so a product found by
        // several of them still comes once. An inbound document of model 55 counts only when
        // PROPRIA is not "S", a null being read as "N"; the outbound branch does not take model 55
        // at all.
        if (run.situacao)
            run.situacao(QStringLiteral("Processando Movimento Produtos..."));
        // the products moved in the period, used by its production orders,
        // in the inventory or in the fuel closings; their units are the
        // file's units
        const Selecao produtos(
            run,
            QStringLiteral(
                "SELECT P.PRODUTO, P.DESCRICAO, P.CODIGOBARRAS, P.MEDIDA, P.TIPO_PRODUTO, P.CODIGO_NCM, P.GENERO, "
                "U.DESCRICAO AS MEDIDA_DESCRICAO, U.QTDD_EMBALAGEM FROM PRODUTO P "
                "LEFT JOIN MEDIDA U ON U.MEDIDA = P.MEDIDA WHERE P.EMPRESA = :EMPRESA AND ("
                "P.PRODUTO IN (SELECT I.PRODUTO FROM NF_ENTRADA_ITEM I JOIN NF_ENTRADA N ON N.EMPRESA = I.EMPRESA "
                "AND N.NUMERO = I.NUMERO JOIN MODELO O ON O.CODIGO = N.MODELO WHERE I.EMPRESA = :EMPRESA AND "
                "N.ENTRADA BETWEEN :DE AND :ATE AND N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND "
                "(O.MODELO IN ('01', '1B', '04') OR (O.MODELO = '55' AND COALESCE(N.PROPRIA, 'N') <> 'S'))) "
                "OR P.PRODUTO IN (SELECT I.PRODUTO FROM NF_SAIDA_ITEM I JOIN NF_SAIDA S ON S.EMPRESA = I.EMPRESA "
                "AND S.NUMERO = I.NUMERO JOIN MODELO O ON O.CODIGO = S.MODELO WHERE I.EMPRESA = :EMPRESA AND "
                "S.EMISSAO BETWEEN :DE AND :ATE AND COALESCE(S.CUPOM, 0) = 0 AND "
                "S.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND O.MODELO IN ('01', '1B', '04', '02', '2D')) "
                "OR P.PRODUTO IN (SELECT V.PRODUTO FROM VENDA_COMBUSTIVEL_PRODUTO V JOIN "
                "VENDA_COMBUSTIVEL_FECHAMENTO F ON F.EMPRESA = V.EMPRESA AND F.NUMERO = V.NUMERO WHERE "
                "V.EMPRESA = :EMPRESA AND F.DATA BETWEEN :DE AND :ATE) "
                "OR P.PRODUTO IN (SELECT C.COMPOSTO FROM PRODUTO_COMPOSTO C JOIN PRODUCAO_ITEM I ON "
                "I.EMPRESA = C.EMPRESA AND I.PRODUTO = C.PRODUTO JOIN PRODUCAO R ON R.EMPRESA = I.EMPRESA AND "
                "R.PRODUCAO = I.PRODUCAO WHERE C.EMPRESA = :EMPRESA AND R.DATA BETWEEN :DE AND :ATE AND "
                "R.SITUACAO = 'S') "
                "OR P.PRODUTO IN (SELECT V.PRODUTO FROM INVENTARIO V WHERE V.EMPRESA = :EMPRESA AND "
                "V.DATA = :INVENTARIO AND V.ESTOQUE > 0)) ORDER BY P.PRODUTO"),
            {{"INVENTARIO", run.dataInventario}});

        // units in the order they first come, each once
        std::vector<int> unidades;
        QSet<QString> vistas;
        // The row index is kept, not the unit's text, so that the description can be read from the
        // same row later. Products measured in KG, UN, KG leave the rows 0 and 1.
        for (int i = 0; i < produtos.tamanho(); ++i)
            if (!vistas.contains(produtos.texto(i, "MEDIDA"))) {
                vistas.insert(produtos.texto(i, "MEDIDA"));
                unidades.push_back(i);
            }
        // Units and products come from the same selection, so each UNID_INV written in 0200 has
        // its 0190 line, and that line comes before it.
        TRegistro0190 r0190(f);
        for (int i : unidades) {
            r0190.set("UNID", produtos.texto(i, "MEDIDA")).set("DESCR", produtos.texto(i, "MEDIDA_DESCRICAO"));
            r0190.Gravar();
        }
        TRegistro0200 r0200(f);
        for (int i = 0; i < produtos.tamanho(); ++i) {
            // Checked for each product, since this list can be long and a cancel should not wait
            // for its end.
            SpedFiscal::VerificarCancelamento(run);
            r0200.set("COD_ITEM", produtos.texto(i, "PRODUTO"))
                .set("DESCR_ITEM", produtos.texto(i, "DESCRICAO"))
                .set("COD_BARRA", produtos.texto(i, "CODIGOBARRAS"))
                .set("COD_ANT_ITEM", QString())
                .set("UNID_INV", produtos.texto(i, "MEDIDA"))
                .set("TIPO_ITEM", produtos.texto(i, "TIPO_PRODUTO"))
                .set("COD_NCM", produtos.texto(i, "CODIGO_NCM").trimmed())
                // goods: no IPI exception code and no service code
                .set("EX_IPI", QString())
                .set("COD_GEN", produtos.texto(i, "GENERO"))
                .set("COD_LST", QString())
                .set("ALIQ_ICMS", Decimal())
                .set("CEST", QString());
            r0200.Gravar();
        }
        // the documents' units are the items' own (C170 UNID is UNID_INV):
        // no item has a unit to convert, so no 0220 is written
    }
    // the information the invoices of fiscal-printer coupons name in C110
    if (run.saida) {
        // Only the existence of such an invoice matters: FIRST 1 stops at the first one, and its
        // number is not read. This part needs the outbound documents alone, so it stays outside
        // the condition on both kinds above.
        const Selecao cupons(run, QStringLiteral("SELECT FIRST 1 S.NUMERO FROM NF_SAIDA S JOIN MODELO M ON "
                                                 "M.CODIGO = S.MODELO WHERE S.EMPRESA = :EMPRESA AND S.EMISSAO "
                                                 "BETWEEN :DE AND :ATE AND M.MODELO IN ('01', '1B', '04') AND "
                                                 "S.SITUACAO_DOCUMENTO BETWEEN 0 AND 8 AND COALESCE(S.CUPOM, 0) > 0 "
                                                 "AND S.CANCELADA <> 'S'"));
        // One 0450 line serves all the coupon invoices; without any, the register is left out and
        // gets no 9900 line either.
        if (!cupons.vazia()) {
            TRegistro0450 r0450(f);
            r0450.set("COD_INF", SpedFiscal::CodigoInformacaoCupom()).set("TXT", SpedFiscal::TextoInformacaoCupom());
            r0450.Gravar();
        }
    }
    // Has to be the last step, because 0990 carries the count at this moment. A run with inbound
    // documents only writes 0000, 0001, 0005 and 0100, so the closer reads 5, itself included.
    f.FecharBloco0();
}

// Runs the blocks in the order of their lines in the file, which is not the order of the 9900
// lines: block 1 is written last here but listed right after block 0 there. The caller opens the
// file first; nothing here does.
void GerarSpedFiscal(ExecucaoSpedFiscal &run, const EmpresaSpedFiscal &empresa)
{
    GerarBloco0(run, empresa);
    GerarBlocoC(run);
    GerarBlocoD(run);
    GerarBlocoE(run);
    GerarBlocoG(run);
    GerarBlocoH(run);
    GerarBlocoK(run);
    GerarBloco1(run);
    // The last chance to cancel: an exception here, as in any block before, skips Fechar, and the
    // previous file of that name stays as it was.
    SpedFiscal::VerificarCancelamento(run);
    // Comes after every block is closed, since the 9999 line adds up the totals of the closed
    // blocks.
    run.arquivo.Fechar();
}
