#include "astersoft_export.h"

#include "astersoft_records.h"
#include "export_rows.h"

#include "core/data/connection.h"
#include "core/utils/number_routines.h"

#include <QDir>

#include <vector>

using namespace ExportacaoContador;
using RegistroFixo::ArquivoSaida;

namespace Astersoft {

namespace {

const char *const kClientes =
    "SELECT C.CLIENTE, C.PESSOA, C.CNPJ, C.CPF, C.RAZAO, C.ENDERECO, C.INSCRICAO, D.DESCRICAO AS NOME_CIDADE, D.UF "
    "FROM CLIENTE C LEFT JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE EXISTS (SELECT 1 FROM NF_SAIDA N WHERE N.CLIENTE = C.CLIENTE AND N.EMPRESA = :EMPRESA "
    "  AND N.EMISSAO BETWEEN :INICIO AND :FIM) "
    "ORDER BY C.CLIENTE";

const char *const kFornecedores =
    "SELECT F.FORNECEDOR, F.PESSOA, F.CNPJ, F.CPF, F.RAZAO, F.ENDERECO, F.INSCRICAO, D.DESCRICAO AS NOME_CIDADE, "
    "D.UF FROM FORNECEDOR F LEFT JOIN CIDADE D ON D.CIDADE = F.CIDADE "
    "WHERE EXISTS (SELECT 1 FROM NF_ENTRADA E WHERE E.FORNECEDOR = F.FORNECEDOR AND E.EMPRESA = :EMPRESA "
    "  AND E.ENTRADA BETWEEN :INICIO AND :FIM) "
    "ORDER BY F.FORNECEDOR";

// the items of the invoices with their rate, by invoice and rate; the
// inbound invoices read the same columns
const char *const kNotasSaida =
    "SELECT N.NUMERO, N.NF, N.EMISSAO AS DATA, N.CFOP, M.MODELO AS MODELO_TEXTO, S.SERIE AS SERIE_TEXTO, "
    "C.PESSOA, C.CNPJ, C.CPF, D.UF, I.QTD, I.VALOR, I.DESCONTO, A.ALIQUOTA, A.ICMS, A.BASE_CALCULO, "
    "A.SUBSTITUICAO, A.ISENTO "
    "FROM NF_SAIDA N "
    "JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "LEFT JOIN MODELO M ON M.CODIGO = N.MODELO "
    "LEFT JOIN SERIE S ON S.SERIE = N.SERIE "
    "LEFT JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "LEFT JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE N.EMPRESA = :EMPRESA AND N.CANCELADA = 'N' AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO, A.ICMS, A.ALIQUOTA, I.ITEM";

const char *const kNotasEntrada =
    "SELECT E.NUMERO, E.NF, E.ENTRADA AS DATA, E.CFOP, M.MODELO AS MODELO_TEXTO, S.SERIE AS SERIE_TEXTO, "
    "F.PESSOA, F.CNPJ, F.CPF, D.UF, I.QTD, I.VALOR, I.DESCONTO, A.ALIQUOTA, A.ICMS, A.BASE_CALCULO, "
    "A.SUBSTITUICAO, A.ISENTO "
    "FROM NF_ENTRADA E "
    "JOIN NF_ENTRADA_ITEM I ON I.EMPRESA = E.EMPRESA AND I.NUMERO = E.NUMERO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "LEFT JOIN MODELO M ON M.CODIGO = E.MODELO "
    "LEFT JOIN SERIE S ON S.SERIE = E.SERIE "
    "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = E.FORNECEDOR "
    "LEFT JOIN CIDADE D ON D.CIDADE = F.CIDADE "
    "WHERE E.EMPRESA = :EMPRESA AND COALESCE(E.CANCELADA, 'N') <> 'S' AND E.ENTRADA BETWEEN :INICIO AND :FIM "
    "ORDER BY E.NF, E.NUMERO, A.ICMS, A.ALIQUOTA, I.ITEM";

const char *const kItens =
    "SELECT C.PESSOA, C.CNPJ, C.CPF, N.MODELO, N.SERIE, N.NF, N.CFOP, I.ITEM, I.PRODUTO, P.DESCRICAO, P.MEDIDA, "
    "I.QTD, I.VALOR, I.DESCONTO, A.BASE_CALCULO, A.SUBSTITUICAO, A.ICMS "
    "FROM NF_SAIDA N "
    "JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO "
    "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
    "LEFT JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "LEFT JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO, I.ITEM";

const char *const kInventario =
    "SELECT P.PRODUTO, P.DESCRICAO, P.MEDIDA, P.ESTOQUE, P.PRECO_COMPRA, A.ISENTO "
    "FROM PRODUTO P JOIN ALIQUOTA A ON A.ALIQUOTA = P.ALIQUOTA "
    "WHERE P.EMPRESA = :EMPRESA AND P.ATIVO = 'S' ORDER BY P.DESCRICAO, P.PRODUTO";

QString zeros(int n) { return QString(n, QLatin1Char('0')); }

QString tipoPessoa(const QString &pessoa) { return pessoa.toUpper() == QLatin1String("F") ? QStringLiteral("2") : QStringLiteral("1"); }

// digits of the CNPJ of a firm or the CPF of a person; nothing for another kind
QString documento(const Colunas &c)
{
    const QString pessoa = c.s("PESSOA").toUpper();
    if (pessoa == QLatin1String("J"))
        return Digitos(c.s("CNPJ"));
    if (pessoa == QLatin1String("F"))
        return Digitos(c.s("CPF"));
    return {};
}

QString montante(const Decimal &v) { return Direita(DigitosDe(QStringLiteral("0.00"), v), 13); }

void gravarPessoas(ArquivoSaida &arq, Connection &c, const char *sql, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, sql, empresa, p);
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        arq.gravar(Pessoa(), Pessoa()
                                 .nova()
                                 .set("tipo", tipoPessoa(col.s("PESSOA")))
                                 .set("documento", documento(col))
                                 .set("nome", col.s("RAZAO"))
                                 .set("endereco", col.s("ENDERECO"))
                                 .set("cidade", col.s("NOME_CIDADE"))
                                 .set("uf", col.s("UF"))
                                 .set("inscricao", Digitos(col.s("INSCRICAO"))));
    }
}

// one record per invoice and rate: the rate's items' value
void gravarNotas(ArquivoSaida &arq, Connection &c, const char *sql, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, sql, empresa, p);
    Colunas col(q);
    const std::vector<Row> &linhas = q.rows();
    for (size_t i = 0; i < linhas.size();) {
        col.linha(linhas[i]);
        const QString numero = col.s("NUMERO"), aliquota = col.s("ALIQUOTA");
        Decimal total;
        size_t j = i;
        for (; j < linhas.size(); ++j) {
            col.linha(linhas[j]);
            if (col.s("NUMERO") != numero || col.s("ALIQUOTA") != aliquota)
                break;
            total += (col.d("VALOR") - col.d("DESCONTO")) * col.d("QTD");
        }
        col.linha(linhas[i]);
        i = j;
        const QString cfop = col.s("CFOP");
        const bool semValor = cfop == QLatin1String("5929") || cfop == QLatin1String("6929");
        const Decimal taxa = col.d("ICMS"), zero;
        const Decimal valor = semValor ? zero : total.round(2);
        const bool base = col.sim("BASE_CALCULO");
        const bool fisica = col.s("PESSOA").toUpper() == QLatin1String("F");
        arq.gravar(Nota(),
                   Nota()
                       .nova()
                       .set("emissao", col.data("DATA").toString(QStringLiteral("ddMMyyyy")))
                       .set("modelo", col.s("MODELO_TEXTO"))
                       .set("serie", col.s("SERIE_TEXTO"))
                       .setComoEsta("nf", Direita(col.s("NF"), 6, QLatin1Char(' ')))
                       .set("tipo", tipoPessoa(col.s("PESSOA")))
                       .set("documento", Digitos(fisica ? col.s("CPF") : col.s("CNPJ")))
                       .set("cfop", cfop == QLatin1String("5910") ? QStringLiteral("0000") : cfop)
                       .setComoEsta("contabil", montante(valor))
                       .setComoEsta("aliquota", semValor ? QStringLiteral("00") : TextoAliquota(taxa))
                       .setComoEsta("base", montante(base ? valor : zero))
                       .setComoEsta("icms", montante(base ? (valor * taxa).divide(100, 2) : zero))
                       .setComoEsta("isentas", montante(col.sim("ISENTO") ? valor : zero))
                       .setComoEsta("outras", montante(col.sim("SUBSTITUICAO") ? valor : zero))
                       .set("uf", col.s("UF")));
    }
}

void gravarItens(ArquivoSaida &arq, Connection &c, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, kItens, empresa, p);
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        const QString valor = Direita(DigitosDe(QStringLiteral("######0.00"), col.d("VALOR")), 10);
        const QString pessoa = col.s("PESSOA").toUpper();
        arq.gravar(Item(),
                   Item()
                       .nova()
                       .setComoEsta("documento", Ajustar(documento(col), 14))
                       .set("tipo", pessoa == QLatin1String("F") ? QStringLiteral("2") : QStringLiteral("1"))
                       .set("modelo", col.s("MODELO"))
                       .set("serie", col.s("SERIE"))
                       .setComoEsta("nf", Direita(col.s("NF"), 6, QLatin1Char(' ')))
                       .setComoEsta("cfop", Direita(col.s("CFOP"), 4))
                       .setComoEsta("item", Direita(col.s("ITEM"), 3))
                       .setComoEsta("produto", Direita(col.s("PRODUTO"), 14))
                       .set("descricao", col.s("DESCRICAO"))
                       .setComoEsta("unidade", Ajustar(col.s("MEDIDA"), 3, Lado::Esquerda, QLatin1Char('0')))
                       .setComoEsta("qtd", Direita(DigitosDe(QStringLiteral("#####0.000"), col.d("QTD")), 10))
                       .setComoEsta("valor", valor)
                       .setComoEsta("desconto", Direita(DigitosDe(QStringLiteral("######0.00"), col.d("DESCONTO")), 10))
                       .setComoEsta("base", col.sim("BASE_CALCULO") ? valor : zeros(10))
                       .setComoEsta("substituicao", col.sim("SUBSTITUICAO") ? valor : zeros(10))
                       .setComoEsta("aliquota", Direita(DigitosDe(QStringLiteral("######0.00"), col.d("ICMS")), 10)));
    }
}

void gravarInventario(ArquivoSaida &arq, Connection &c, int empresa)
{
    Query q(&c);
    Abrir(q, kInventario, {{"EMPRESA", empresa}});
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        const Decimal estoque = col.d("ESTOQUE");
        arq.gravar(Inventario(),
                   Inventario()
                       .nova()
                       .setComoEsta("produto", Direita(col.s("PRODUTO"), 5))
                       .set("descricao", col.s("DESCRICAO"))
                       .set("unidade", col.s("MEDIDA"))
                       .setComoEsta("estoque", estoque.toLongLong() <= 0 ? zeros(11) : Direita(TextoNumero(estoque), 11))
                       .set("tributacao", col.sim("ISENTO") ? QStringLiteral("I") : QStringLiteral("T"))
                       .setComoEsta("preco", Direita(DigitosDe(QStringLiteral("###,##0.00"), col.d("PRECO_COMPRA")), 11)));
    }
}

} // namespace

QStringList Arquivos()
{
    return {QStringLiteral("cliente.txt"),    QStringLiteral("fornecedor.txt"), QStringLiteral("nf_saida.txt"),
            QStringLiteral("nf_entrada.txt"), QStringLiteral("saida_item.txt"), QStringLiteral("inventario.txt")};
}

QString TextoAliquota(const Decimal &aliquota) { return Direita(QString::number(aliquota.abs().toLongLong()), 2); }

QStringList Gerar(Connection &c, int empresa, const Periodo &periodo, const QString &pasta)
{
    ArquivosDaExportacao arquivos(pasta, Arquivos());
    return arquivos.gravar([&](ArquivosDaExportacao &a) {
        gravarPessoas(a.abrir(0, Pessoa().comprimento()), c, kClientes, empresa, periodo);
        gravarPessoas(a.abrir(1, Pessoa().comprimento()), c, kFornecedores, empresa, periodo);
        gravarNotas(a.abrir(2, Nota().comprimento()), c, kNotasSaida, empresa, periodo);
        gravarNotas(a.abrir(3, Nota().comprimento()), c, kNotasEntrada, empresa, periodo);
        gravarItens(a.abrir(4, Item().comprimento()), c, empresa, periodo);
        gravarInventario(a.abrir(5, Inventario().comprimento()), c, empresa);
    });
}

} // namespace Astersoft
