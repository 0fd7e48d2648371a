#include "acerra_export.h"

#include "acerra_records.h"
#include "export_rows.h"

#include "core/data/connection.h"

#include <QHash>

using namespace ExportacaoContador;
using RegistroFixo::ArquivoSaida;

namespace Acerra {

namespace {

// the items of the period's orders (sold, returned or cancelled) of the
// collector's brands
#define ITENS_DA_MARCA                                                                                              \
    "FROM PEDIDO P JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "                            \
    "JOIN PRODUTO R ON R.EMPRESA = I.EMPRESA AND R.PRODUTO = I.PRODUTO "                                            \
    "JOIN MARCA M ON M.MARCA = R.MARCA "                                                                            \
    "WHERE P.EMPRESA = :EMPRESA AND P.EMISSAO BETWEEN :INICIO AND :FIM AND P.SITUACAO IN ('S', 'D', 'E') "          \
    "AND M.VOZIDA = 'SIM' "

const char *const kClientes =
    "SELECT C.CLIENTE, C.PESSOA, C.CPF, C.CNPJ, C.RAZAO, C.FANTASIA, C.ENDERECO, C.BAIRRO, C.CEP, C.SEGMENTO, "
    "C.CADASTRO, D.DESCRICAO AS CIDADE, D.UF FROM CLIENTE C LEFT JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE EXISTS (SELECT 1 " ITENS_DA_MARCA "AND P.CLIENTE = C.CLIENTE) "
    "ORDER BY C.RAZAO, C.CLIENTE";

const char *const kSegmentos = "SELECT S.SEGMENTO, S.DESCRICAO FROM CLIENTE_SEGMENTO S";

const char *const kVendedores =
    "SELECT V.VENDEDOR, V.NOME FROM VENDEDOR V WHERE EXISTS (SELECT 1 " ITENS_DA_MARCA "AND P.VENDEDOR = V.VENDEDOR) "
    "ORDER BY V.NOME, V.VENDEDOR";

const char *const kProdutos =
    "SELECT R.PRODUTO, R.CODIGOBARRAS, R.ESTOQUE FROM PRODUTO R JOIN MARCA M ON M.MARCA = R.MARCA "
    "WHERE R.EMPRESA = :EMPRESA AND M.VOZIDA = 'SIM' ORDER BY R.CODIGOBARRAS, R.PRODUTO";

const char *const kVendas =
    "SELECT P.PEDIDO, P.SITUACAO, P.EMISSAO, P.VENDEDOR, C.CLIENTE, C.PESSOA, C.CPF, C.CNPJ, C.RAZAO, "
    "R.PRODUTO, R.CODIGOBARRAS, R.DESCRICAO, U.DESCRICAO AS UNIDADE, M.DESCRICAO AS MARCA, I.QTD, "
    "I.VALOR - I.DESCONTO AS UNITARIO "
    "FROM PEDIDO P JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
    "JOIN PRODUTO R ON R.EMPRESA = I.EMPRESA AND R.PRODUTO = I.PRODUTO "
    "JOIN MARCA M ON M.MARCA = R.MARCA "
    "JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
    "LEFT JOIN MEDIDA U ON U.MEDIDA = R.MEDIDA "
    "WHERE P.EMPRESA = :EMPRESA AND P.EMISSAO BETWEEN :INICIO AND :FIM AND P.SITUACAO IN ('S', 'D', 'E') "
    "AND M.VOZIDA = 'SIM' AND R.ATIVO = 'S' AND C.ATIVO = 'S' "
    "ORDER BY P.EMISSAO, P.PEDIDO, R.CODIGOBARRAS, R.PRODUTO, I.ITEM";

#undef ITENS_DA_MARCA

const char *const kCnpjEmpresa = "SELECT E.CNPJ FROM EMPRESA E WHERE E.EMPRESA = :EMPRESA";

QString esquerda(const QString &v, int largura) { return Ajustar(v, largura); }
QString amd(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char('0')); }
QString reais(const Decimal &v) { return Mascara(QStringLiteral("###,##0.00"), v); }

// The customer's document: the CPF of a person, the CNPJ of a firm (of
// another kind: the CNPJ when it has one); empty when it has none (no
// digits, or only zeros), so the collector gets no point of sale without
// a document.
QString documento(const Colunas &col)
{
    const QString pessoa = col.s("PESSOA").toUpper();
    QString d = Digitos(pessoa == QLatin1String("F") ? col.s("CPF") : col.s("CNPJ"));
    if (pessoa != QLatin1String("F") && pessoa != QLatin1String("J") && d.isEmpty())
        d = Digitos(col.s("CPF"));
    bool zeros = true;
    for (const QChar ch : d)
        zeros = zeros && ch == QLatin1Char('0');
    return zeros ? QString() : d;
}

class Execucao
{
public:
    Execucao(Connection &c, const Parametros &p, Resultado &r) : c_(c), p_(p), r_(r)
    {
        Query q(&c);
        Abrir(q, kCnpjEmpresa, {{"EMPRESA", p.empresa}});
        cnpj_ = q.rows().empty() ? QString() : Digitos(dbvalue::toString(q.rows().front()[0]));
    }

    void cabecalho(ArquivoSaida &arq, const char *tipo)
    {
        arq.gravar(Cabecalho(), Cabecalho()
                                    .nova()
                                    .setComoEsta("tipo", QString::fromLatin1(tipo))
                                    .setComoEsta("cnpj", esquerda(cnpj_, 14))
                                    .setComoEsta("data", amd(p_.dataArquivo)));
    }
    void rodape(ArquivoSaida &arq, const char *tipo)
    {
        arq.gravar(Rodape(), Rodape().nova().setComoEsta("tipo", QString::fromLatin1(tipo)));
    }

    void clientes(ArquivoSaida &arq)
    {
        QHash<long long, QString> segmentos;
        {
            Query s(&c_);
            Abrir(s, kSegmentos, {});
            Colunas col(s);
            for (const Row &r : s.rows()) {
                col.linha(r);
                segmentos.insert(col.d("SEGMENTO").toLongLong(), col.s("DESCRICAO"));
            }
        }
        cabecalho(arq, "VMIP");
        Query q(&c_);
        AbrirPeriodo(q, kClientes, p_.empresa, p_.periodo);
        Colunas col(q);
        for (const Row &r : q.rows()) {
            col.linha(r);
            const QString doc = documento(col);
            if (doc.isEmpty())
                continue;
            // the segment code as text, its first two characters
            bool ok = false;
            const long long codigo = col.s("SEGMENTO").left(2).toLongLong(&ok);
            QString segmento;
            if (ok && segmentos.contains(codigo)) {
                segmento = esquerda(segmentos.value(codigo).left(2), 2);
            } else {
                segmento = QStringLiteral("N1");
                r_.erros << QStringLiteral("Cliente[") + Direita(col.s("CLIENTE"), 5) +
                                QStringLiteral("] - Segmento Não Informado !");
            }
            arq.gravar(PontoVenda(), PontoVenda()
                                         .nova()
                                         .setComoEsta("documento", esquerda(doc, 14))
                                         .setComoEsta("razao", esquerda(col.s("RAZAO"), 60))
                                         .setComoEsta("fantasia", esquerda(col.s("FANTASIA"), 60))
                                         .setComoEsta("endereco", esquerda(col.s("ENDERECO"), 70))
                                         .setComoEsta("cidade", esquerda(col.s("CIDADE"), 50))
                                         .setComoEsta("bairro", esquerda(col.s("BAIRRO"), 50))
                                         .setComoEsta("uf", esquerda(col.s("UF"), 2))
                                         .setComoEsta("cep", Direita(Digitos(col.s("CEP")), 8))
                                         .setComoEsta("segmento", segmento)
                                         .setComoEsta("cadastro", amd(col.data("CADASTRO"))));
        }
        rodape(arq, "VMIR");
    }

    void vendedores(ArquivoSaida &arq)
    {
        cabecalho(arq, "VMIV");
        Query q(&c_);
        AbrirPeriodo(q, kVendedores, p_.empresa, p_.periodo);
        Colunas col(q);
        for (const Row &r : q.rows()) {
            col.linha(r);
            arq.gravar(Vendedor(), Vendedor()
                                       .nova()
                                       .setComoEsta("vendedor", esquerda(col.s("VENDEDOR"), 14))
                                       .setComoEsta("nome", esquerda(col.s("NOME"), 50)));
        }
        rodape(arq, "VMIZ");
    }

    void produtos(ArquivoSaida &arq)
    {
        cabecalho(arq, "VMIE");
        Query q(&c_);
        Abrir(q, kProdutos, {{"EMPRESA", p_.empresa}});
        Colunas col(q);
        for (const Row &r : q.rows()) {
            col.linha(r);
            const QString ean = col.s("CODIGOBARRAS");
            if (ean.isEmpty()) {
                r_.erros << QStringLiteral("Cadastro de Produto :") + Direita(col.s("PRODUTO"), 10, QLatin1Char(' ')) +
                                QStringLiteral(" Falta Codigo Barras !!!  Näo Transmitido...");
                continue;
            }
            const Decimal estoque = col.d("ESTOQUE");
            // the stock's digits with three implied places, as long as they run
            const QString quantidade =
                estoque.isNegative() ? QStringLiteral("0000") : DigitosDe(QStringLiteral("0.000"), estoque);
            arq.gravar(QStringLiteral("VMIF|") + esquerda(ean, 13) + QLatin1Char('|') + quantidade);
        }
        rodape(arq, "VMIG");
    }

    void vendas(ArquivoSaida &arq)
    {
        cabecalho(arq, "VMIS");
        Query q(&c_);
        AbrirPeriodo(q, kVendas, p_.empresa, p_.periodo);
        Colunas col(q);
        const std::vector<Row> &linhas = q.rows();
        Decimal totalVendas, totalCancelamentos, totalDevolucoes, naoInformado;
        int erros = 0;
        for (size_t dia = 0; dia < linhas.size();) {
            col.linha(linhas[dia]);
            const QDate emissao = col.data("EMISSAO");
            Decimal vendasDia, cancelamentos, devolucoes;
            size_t g = dia;
            for (; g < linhas.size();) {
                col.linha(linhas[g]);
                if (col.data("EMISSAO") != emissao)
                    break;
                // a group: one order and one product (by its EAN-13)
                const long long pedido = col.d("PEDIDO").toLongLong();
                const QString ean = col.s("CODIGOBARRAS");
                const long long produto = col.d("PRODUTO").toLongLong();
                const QString situacao = col.s("SITUACAO").toUpper();
                const QString doc = documento(col);
                const QString vendedor = col.s("VENDEDOR"), unidade = col.s("UNIDADE");
                Decimal qtd, valor;
                for (; g < linhas.size(); ++g) {
                    col.linha(linhas[g]);
                    if (col.data("EMISSAO") != emissao || col.d("PEDIDO").toLongLong() != pedido ||
                        col.s("CODIGOBARRAS") != ean || (ean.isEmpty() && col.d("PRODUTO").toLongLong() != produto))
                        break;
                    qtd += col.d("QTD");
                    valor += col.d("UNITARIO") * col.d("QTD");
                    r_.vendas.push_back(LinhaVenda{pedido, emissao, situacao, col.d("PRODUTO").toLongLong(), ean,
                                                   col.s("DESCRICAO"), col.s("MARCA"), col.s("RAZAO"), col.d("QTD"),
                                                   col.d("UNITARIO")});
                }
                vendasDia += valor;
                // the whole group's value, however many items it joins
                if (situacao == QLatin1String("E"))
                    cancelamentos += valor;
                else if (situacao == QLatin1String("D"))
                    devolucoes += valor;
                const bool semEan = ean.isEmpty(), semDocumento = doc.isEmpty();
                if (semEan)
                    r_.erros << QStringLiteral("Falta código de barras ") + Direita(QString::number(produto), 7);
                if (semDocumento)
                    r_.erros << QStringLiteral("Falta CPF/CNPJ Pedido :") + Direita(QString::number(pedido), 7);
                if (semEan || semDocumento) {
                    naoInformado += valor;
                    ++erros;
                    continue;
                }
                const bool datada = situacao == QLatin1String("E") || situacao == QLatin1String("D");
                const RegistroFixo::Registro &reg = datada ? VendaDatada() : Venda();
                RegistroFixo::Linha l = reg.nova();
                l.setComoEsta("documento", esquerda(doc, 14))
                    .setComoEsta("vendedor", esquerda(vendedor, 14))
                    .setComoEsta("ean", esquerda(ean, 13))
                    .setComoEsta("qtd", esquerda(DigitosDe(QStringLiteral("0"), qtd), 15))
                    .setComoEsta("unidade", esquerda(unidade, 2))
                    .setComoEsta("valor", esquerda(DigitosDe(QStringLiteral("0.00"), valor), 17))
                    .setComoEsta("pedido", Direita(QString::number(pedido), 12))
                    .setComoEsta("emissao", amd(emissao))
                    .setComoEsta("situacao", situacao == QLatin1String("E")   ? QStringLiteral("C ")
                                             : situacao == QLatin1String("D") ? QStringLiteral("DV")
                                                                              : QStringLiteral("V "));
                if (datada)
                    l.setComoEsta("referencia", amd(emissao));
                arq.gravar(reg, l);
            }
            r_.legenda << LinhaLegenda(emissao.toString(QStringLiteral("dd/MM/yyyy")), vendasDia, cancelamentos,
                                       devolucoes);
            totalVendas += vendasDia;
            totalCancelamentos += cancelamentos;
            totalDevolucoes += devolucoes;
            dia = g;
        }
        r_.legenda << QString(63, QLatin1Char('-'));
        r_.legenda << QStringLiteral("  TOTAL R$:  ") +
                          LinhaLegenda(QString(), totalVendas, totalCancelamentos, totalDevolucoes).mid(13);
        r_.erros << QString() << QString() << QString::number(erros) + QStringLiteral(" Erros foram encontrado(s) !!!")
                 << QString() << QString() << QStringLiteral("TOTAL NÃO INFORMADO R$:  ") + reais(naoInformado);
        rodape(arq, "VMIU");
    }

private:
    Connection &c_;
    const Parametros &p_;
    Resultado &r_;
    QString cnpj_;
};

} // namespace

QStringList NomesArquivos(const QDate &dataArquivo)
{
    const QString dia = amd(dataArquivo);
    return {QStringLiteral("vmi_pdv.txt"), QStringLiteral("vmiposest_") + dia + QStringLiteral(".txt"),
            QStringLiteral("vmisellout_") + dia + QStringLiteral(".txt"), QStringLiteral("vmi_vend.txt")};
}

QString LinhaLegenda(const QString &rotulo, const Decimal &vendas, const Decimal &cancelamentos,
                     const Decimal &devolucoes)
{
    const auto campo = [](const QString &t) { return t.rightJustified(11); };
    return campo(rotulo) + QStringLiteral("  ") + campo(reais(vendas)) + QStringLiteral("  ") +
           campo(reais(cancelamentos)) + QStringLiteral("  ") + campo(reais(devolucoes)) + QStringLiteral("  ") +
           campo(reais(vendas - devolucoes - cancelamentos));
}

Resultado Gerar(Connection &c, const Parametros &p, const QString &pasta)
{
    Resultado r;
    Execucao e(c, p, r);
    ArquivosDaExportacao arquivos(pasta, NomesArquivos(p.dataArquivo));
    r.arquivos = arquivos.gravar([&](ArquivosDaExportacao &a) {
        // the order of the run: points of sale, salespeople, products, sell-out
        ArquivoSaida &pdv = a.abrir(0, 0);
        e.clientes(pdv);
        ArquivoSaida &vend = a.abrir(3, 0);
        e.vendedores(vend);
        ArquivoSaida &est = a.abrir(1, 0);
        e.produtos(est);
        ArquivoSaida &sell = a.abrir(2, 0);
        e.vendas(sell);
    });
    return r;
}

} // namespace Acerra
