#include "purchase_order_prints.h"

#include "core/config/deployment.h"
#include "core/data/named_statement.h"
#include "core/data/query.h"
#include "core/encoding/win1252.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/drawing_pdf.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/utils/identifiers.h"
#include "purchase_order_rules.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

using namespace sql_nomeado;

namespace
{

QString t(const Query &q, const char *campo) { return texto(q, campo); }

QString dinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

EnderecoImpressao endereco(const Query &q, const char *prefixo)
{
    // the columns a block's query has (a carrier has no CPF, a company no second phone)
    auto c = [&](const char *nome) {
        const QByteArray coluna = QByteArray(prefixo) + nome;
        return q.fieldIndex(QString::fromLatin1(coluna)) >= 0 ? t(q, coluna.constData()) : QString();
    };
    EnderecoImpressao e;
    e.codigo = c("CODIGO");
    e.razao = c("RAZAO");
    e.fantasia = c("FANTASIA");
    e.pessoa = c("PESSOA");
    e.cpf = c("CPF");
    e.cnpj = c("CNPJ");
    e.inscricao = c("INSCRICAO");
    e.suframa = c("SUFRAMA");
    e.endereco = c("ENDERECO");
    e.numero = c("NUMERO");
    e.bairro = c("BAIRRO");
    e.cep = c("CEP");
    e.cidade = c("CIDADE");
    e.uf = c("UF");
    e.ddd = c("DDD");
    e.fone = c("FONE");
    e.fone2 = c("FONE2");
    e.fax = c("FAX");
    e.email = c("EMAIL");
    return e;
}

} // namespace

DadosImpressaoCompra LerImpressaoCompra(Connection &c, int filial, int compra)
{
    DadosImpressaoCompra d;
    // left joins: a missing plan, species, carrier, buyer or city leaves its texts empty
    auto q = abrir(
        c,
        QStringLiteral(
            "SELECT CO.COMPRA, CO.EMISSAO, CO.TOTAL_PRODUTO, CO.DESCONTO, CO.FRETE, CO.SEGURO, CO.OUTRAS_DEPESAS, "
            "CO.ENTRADA, CO.TOTAL, CO.TIPO_FRETE, CO.MOD_FRETE, CO.ANOTACAO, FP.DESCRICAO AS PLANO, "
            "ES.DESCRICAO AS ESPECIE, CP.NOME AS COMPRADOR, "
            "E.EMPRESA AS E_CODIGO, E.RAZAO AS E_RAZAO, E.FANTASIA AS E_FANTASIA, E.CNPJ AS E_CNPJ, "
            "E.INSCRICAO AS E_INSCRICAO, E.SUFRAMA AS E_SUFRAMA, E.ENDERECO AS E_ENDERECO, E.NUMERO AS E_NUMERO, "
            "E.BAIRRO AS E_BAIRRO, E.CEP AS E_CEP, CE.DESCRICAO AS E_CIDADE, CE.UF AS E_UF, E.DDD_FONE AS E_DDD, "
            "E.FONE AS E_FONE, E.FAX AS E_FAX, E.EMAIL AS E_EMAIL, E.EMAIL_XML_FORNECEDOR, "
            "F.FORNECEDOR AS F_CODIGO, F.RAZAO AS F_RAZAO, F.FANTASIA AS F_FANTASIA, F.PESSOA AS F_PESSOA, "
            "F.CPF AS F_CPF, F.CNPJ AS F_CNPJ, F.ENDERECO AS F_ENDERECO, F.NUMERO AS F_NUMERO, F.BAIRRO AS F_BAIRRO, "
            "F.CEP AS F_CEP, CF.DESCRICAO AS F_CIDADE, CF.UF AS F_UF, F.DDD AS F_DDD, F.FONEI AS F_FONE, "
            "F.FONEII AS F_FONE2, F.EMAIL AS F_EMAIL, "
            "T.TRANSPORTADOR AS T_CODIGO, T.NOME AS T_RAZAO, T.ENDERECO AS T_ENDERECO, T.NUMERO AS T_NUMERO, "
            "T.BAIRRO AS T_BAIRRO, T.CEP AS T_CEP, CT.DESCRICAO AS T_CIDADE, CT.UF AS T_UF, T.DDD AS T_DDD, "
            "T.FONE AS T_FONE, T.FAX AS T_FAX "
            "FROM COMPRA CO "
            "LEFT JOIN EMPRESA E ON E.EMPRESA = :FILIAL LEFT JOIN CIDADE CE ON CE.CIDADE = E.CIDADE "
            "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = CO.FORNECEDOR LEFT JOIN CIDADE CF ON CF.CIDADE = F.CIDADE "
            "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = CO.PLANO LEFT JOIN ESPECIE ES ON ES.ESPECIE = CO.ESPECIE "
            "LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = CO.TRANSPORTADOR "
            "LEFT JOIN CIDADE CT ON CT.CIDADE = T.CIDADE "
            "LEFT JOIN COMPRADOR CP ON CP.EMPRESA = CO.EMPRESA AND CP.COMPRADOR = CO.COMPRADOR "
            "WHERE CO.COMPRA = :COMPRA"),
        {{"FILIAL", filial}, {"COMPRA", compra}});
    if (q->IsEmpty())
        return d;
    d.existe = true;
    d.compra = compra;
    d.emissao = q->value(QStringLiteral("EMISSAO"), 0).toDate();
    d.empresa = endereco(*q, "E_");
    d.fornecedor = endereco(*q, "F_");
    d.transportador = endereco(*q, "T_");
    d.emailXmlFornecedor = t(*q, "EMAIL_XML_FORNECEDOR");
    d.plano = t(*q, "PLANO");
    d.especie = t(*q, "ESPECIE");
    d.comprador = t(*q, "COMPRADOR");
    d.tipoFrete = t(*q, "TIPO_FRETE");
    d.modFrete = t(*q, "MOD_FRETE");
    d.anotacao = dbvalue::toString(q->value(QStringLiteral("ANOTACAO"), 0));
    d.totalProduto = decimal(*q, "TOTAL_PRODUTO");
    d.desconto = decimal(*q, "DESCONTO");
    d.frete = decimal(*q, "FRETE");
    d.seguro = decimal(*q, "SEGURO");
    d.outras = decimal(*q, "OUTRAS_DEPESAS");
    d.entrada = decimal(*q, "ENTRADA");
    d.total = decimal(*q, "TOTAL");

    auto tarefa = abrir(c, QStringLiteral("SELECT FIRST 1 NUMERO FROM TAREFA WHERE OC = :COMPRA ORDER BY NUMERO"),
                        {{"COMPRA", compra}});
    d.tarefa = tarefa->IsEmpty() ? 0 : inteiro(*tarefa, "NUMERO");

    auto i = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, I.REFERENCIA, P.DESCRICAO, M.DESCRICAO AS MEDIDA, "
                                  "MA.DESCRICAO AS MARCA, I.QUANT, I.VALOR_UNIT, I.DESCONTO, I.TOTAL FROM COMPRA_ITEM I "
                                  "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA LEFT JOIN MARCA MA ON MA.MARCA = P.MARCA "
                                  "WHERE I.COMPRA = :COMPRA ORDER BY I.ITEM"),
                   {{"COMPRA", compra}});
    for (int r = 0; r < i->RecordCount(); ++r) {
        ItemImpressaoCompra it;
        it.item = inteiro(*i, "ITEM", r);
        it.produto = inteiro(*i, "PRODUTO", r);
        it.referencia = texto(*i, "REFERENCIA", r);
        it.descricao = texto(*i, "DESCRICAO", r);
        it.medida = texto(*i, "MEDIDA", r);
        it.marca = texto(*i, "MARCA", r);
        it.quant = decimal(*i, "QUANT", r);
        it.valorUnit = decimal(*i, "VALOR_UNIT", r);
        it.desconto = decimal(*i, "DESCONTO", r);
        it.total = decimal(*i, "TOTAL", r);
        d.itens.push_back(it);
    }
    return d;
}

// ---- the text print

void ImprimirCompraTexto(TextReport &rel, const DadosImpressaoCompra &d, bool fechar)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Ordem de Compra");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    const int c17 = Estilo::Cpi17;
    const QString regra = QStringLiteral("+") + QString(94, QLatin1Char('-')) + QStringLiteral("+");
    const QString regraItens = QStringLiteral(
        "+-----+--------+------------+-----------+---------+--------------------------------------------+"
        "---------------+-----------+------------+");
    const QDateTime agora = QDateTime::currentDateTime();
    const EnderecoImpressao &e = d.empresa;
    const EnderecoImpressao &f = d.fornecedor;
    rel.OnNewPage = [](int) {};
    rel.Abrir();
    rel.ImpF(1, 1, QStringLiteral("ORDEM DE COMPRA NR: ") + QStringLiteral("%1").arg(d.compra, 7, 10, QLatin1Char('0')),
             Estilo::Negrito | Estilo::Expandido);
    rel.Imp(2, 1, regra);
    rel.Imp(3, 1, QStringLiteral("|") + PadL(EmpresaFantasia, 76, QLatin1Char(' '), PadDireita) + QStringLiteral("PAGINA.:") +
                      QStringLiteral("%1").arg(1, 2, 10, QLatin1Char('0')) + QStringLiteral("   ") +
                      agora.time().toString(QStringLiteral("hh:mm")) + QStringLiteral("|"));
    rel.Imp(4, 1, QStringLiteral("|") + PadL(e.endereco, 40, QLatin1Char(' '), PadDireita) + QStringLiteral(" - ") + PadL(e.cidade, 20, QLatin1Char(' '), PadDireita) +
                      QStringLiteral(" -") + PadL(e.uf, 2, QLatin1Char(' '), PadDireita) + QStringLiteral("         EMISSÃO:") +
                      PadL(agora.date().toString(QStringLiteral("dd/MM/yyyy")), 10, QLatin1Char(' '), PadEsquerda) +
                      QStringLiteral("|"));
    rel.Imp(5, 1, QStringLiteral("|") + PadL(e.bairro, 60, QLatin1Char(' '), PadDireita) + QStringLiteral("CEP :") + PadL(e.cep, 12, QLatin1Char(' '), PadDireita) +
                      QString(17, QLatin1Char(' ')) + QStringLiteral("|"));
    rel.Imp(6, 1, (QStringLiteral("|FONE   :(") + e.ddd + QStringLiteral(")") + PadL(e.fone, 15, QLatin1Char(' '), PadDireita) +
                   QStringLiteral(" - FAX:") + PadL(e.fax, 15, QLatin1Char(' '), PadDireita) + QStringLiteral(" E-MAIL:") + PadL(e.email.toLower(), 37, QLatin1Char(' '), PadDireita))
                      .left(95) + QStringLiteral("|"));
    rel.Imp(7, 1, QStringLiteral("|CNPJ   :") + PadL(e.cnpj, 20, QLatin1Char(' '), PadDireita) + QStringLiteral("  INSC. ESTADUAL : ") +
                      PadL(e.inscricao, 20, QLatin1Char(' '), PadDireita) + QStringLiteral("  SUFRAMA : ") + PadL(e.suframa, 15, QLatin1Char(' '), PadDireita) + QStringLiteral("|"));
    rel.Imp(8, 1, regra);
    rel.Imp(9, 1, QStringLiteral("|FORNECEDOR.:") + PadL(f.codigo, 5, QLatin1Char('0'), PadEsquerda) +
                      QStringLiteral("-") + PadL(f.razao, 76, QLatin1Char(' '), PadDireita) + QStringLiteral("|"));
    rel.Imp(10, 1, QStringLiteral("|ENDERECO...:") + PadL(f.endereco, 40, QLatin1Char(' '), PadDireita) + QStringLiteral(" FONE:") + PadL(f.fone, 12, QLatin1Char(' '), PadDireita) +
                       QString(24, QLatin1Char(' ')) + QStringLiteral("|"));
    rel.Imp(11, 1, QStringLiteral("|BAIRRO.....:") + PadL(f.bairro, 25, QLatin1Char(' '), PadDireita) + PadL(f.cidade, 20, QLatin1Char(' '), PadEsquerda) +
                       QStringLiteral("-") + PadL(f.uf, 2, QLatin1Char(' '), PadDireita) + QString(34, QLatin1Char(' ')) + QStringLiteral("|"));
    rel.Imp(12, 1, QStringLiteral("|COMPRADOR..:") + PadL(d.comprador, 30, QLatin1Char(' '), PadDireita) + QString(52, QLatin1Char(' ')) +
                       QStringLiteral("|"));
    rel.ImpF(13, 1, regraItens, c17);
    rel.ImpF(14, 1,
             QStringLiteral("|ITEM |CODIGO  |REF. FABRICA|QUANTIDADE |MEDIDA   |DESCRICAO                                   "
                            "|MARCA          |VALOR      | TOTAL      |"),
             c17);
    rel.ImpF(15, 1, regraItens, c17);

    int l = 16;
    for (const ItemImpressaoCompra &i : d.itens) {
        if (l > 62) {
            rel.ImpF(l, 1, QStringLiteral("+---+----------+--+--------------------------------------+-------------+"
                                          "----------+------------+"),
                     c17);
            rel.Novapagina();
            l = 1;
        }
        const Decimal valor = i.valorUnit - i.desconto;
        rel.ImpF(l, 2, QStringLiteral("%1").arg(i.item, 3, 10, QLatin1Char('0')), c17);
        rel.ImpF(l, 6, QStringLiteral("%1").arg(i.produto, 7, 10, QLatin1Char('0')), c17);
        rel.ImpF(l, 12, PadL(i.referencia, 15, QLatin1Char(' '), PadDireita), c17);
        rel.ImpVal(l, 22, i.quant, QStringLiteral("#########0"), c17);
        rel.ImpF(l, 30, PadL(i.medida, 5, QLatin1Char(' '), PadDireita), c17);
        rel.ImpF(l, 37, PadL(i.descricao, 35, QLatin1Char('.'), PadDireita), c17);
        rel.ImpF(l, 68, PadL(i.marca, 15, QLatin1Char(' '), PadDireita), c17);
        rel.ImpVal(l, 80, valor, QStringLiteral("###,##0.00"), c17);
        rel.ImpVal(l, 90, ArredondarDinheiro(i.quant * valor), QStringLiteral("###,##0.00"), c17);
        ++l;
    }

    auto novaPaginaSe = [&](int limite) {
        if (l > limite) {
            rel.Novapagina();
            l = 1;
        }
    };
    novaPaginaSe(60);
    rel.ImpF(l, 1, regraItens, c17);
    rel.ImpF(l + 2, 1, QStringLiteral("FORMA PAGTO..: ") + d.plano, Estilo::Negrito);
    l += 3;
    novaPaginaSe(59);
    if (d.tarefa)
        rel.ImpF(l, 70, QStringLiteral("TAREFA.......:") + QString::number(d.tarefa), Estilo::Negrito);
    auto valor = [&](int linha, int coluna, const char *rotulo, const Decimal &v) {
        rel.ImpF(linha, coluna, QString::fromLatin1(rotulo), Estilo::Negrito);
        rel.ImpVal(linha, coluna + 14, v, QStringLiteral("###,##0.00"), Estilo::Negrito);
    };
    valor(l + 1, 1, "PRODUTOS  R$ :", d.totalProduto);
    valor(l + 1, 35, "FRETE     R$ :", d.frete);
    rel.ImpF(l + 1, 70, QStringLiteral("TIPO FRETE : ") + d.tipoFrete, Estilo::Negrito);
    valor(l + 2, 1, "ENTRADA   R$ :", d.entrada);
    valor(l + 2, 35, "SEGURO    R$ :", d.seguro);
    rel.ImpF(l + 2, 70, QStringLiteral("MODALIDADE : ") + d.modFrete, Estilo::Negrito);
    valor(l + 3, 1, "DESCONTO  R$ :", d.desconto);
    valor(l + 3, 35, "OUTROS    R$ :", d.outras);
    const Decimal totalCalculado = d.totalProduto + d.seguro + d.outras - d.entrada - d.desconto;
    valor(l + 4, 1, "TOTAL     R$ :", totalCalculado);
    l += 5;
    const QString extenso = PadL(Extenso(totalCalculado).toUpper(), 180, QLatin1Char('*'), PadDireita);
    rel.ImpF(l + 1, 1, extenso.left(90), Estilo::Negrito);
    rel.ImpF(l + 2, 1, extenso.mid(90, 90), Estilo::Negrito);
    rel.Imp(l + 4, 1,
            QStringLiteral("--------------------------------------[A N O T A C O E S]---------------------------------------"));
    l += 4;
    for (const QString &nota : d.anotacao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts)) {
        novaPaginaSe(64);
        rel.Imp(++l, 1, nota.left(96));
    }
    novaPaginaSe(56);
    rel.ImpF(l + 2, 2, QStringLiteral("Enviar arquivo XML Nota Fiscal eletronica para email:") + d.emailXmlFornecedor,
             Estilo::Negrito);
    rel.ImpF(l + 3, 2,
             QStringLiteral("***Constar na NF o nr da nossa ordem de compra e as faturas com seus valores e vencimentos ! ***"),
             Estilo::Negrito);
    rel.Imp(l + 4, 1, QString(96, QLatin1Char('-')));
    l += 4;
    novaPaginaSe(60);
    const EnderecoImpressao &tr = d.transportador;
    rel.Imp(l + 1, 1, QStringLiteral("Transportador:") + tr.razao);
    rel.Imp(l + 2, 1, QStringLiteral("Endereco.....:") + tr.endereco);
    rel.Imp(l + 3, 1, QStringLiteral("Bairro.......:") + tr.bairro);
    rel.Imp(l + 3, 45, QStringLiteral("CEP :") + tr.cep);
    rel.Imp(l + 4, 1, QStringLiteral("Fone.........:(") + tr.ddd + QStringLiteral(")") + tr.fone);
    rel.Imp(l + 4, 45, QStringLiteral("Fax.:") + tr.fax);
    rel.Imp(l + 5, 1, QStringLiteral("Cidade.......:") + tr.cidade + QStringLiteral("/") + tr.uf);
    if (f.uf != e.uf && !e.suframa.isEmpty()) {
        if (l + 9 + 6 > 66) {
            rel.Novapagina();
            l = -8;
        }
        const QStringList aviso = {
            QStringLiteral("Em complemento a nova sistematica de Ingresso de Mercadoria - PIN, implementada pela SUFRAMA, "
                           "desde 1 de Fevereiro de 2007. onde   a"),
            QStringLiteral("SUFRAMA disponibilizou em seu site o sistema WS SINAL/SINAL 6.0, com o novo procedimento de "
                           "controle"),
            QStringLiteral("de remessa de mercadorias nacionais destinadas as areas incentivadas, Lembramos que e de "
                           "fundamental importancia e  responsabilidade"),
            QStringLiteral("do fornecedor o registro do PIN através do site da SUFRAMA, e anexando uma cópia na referida "
                           "nota fiscal."),
            QStringLiteral("Alertamos se tais medidas nao forem tomadas,as mercadorias ficaram retida pela fiscalizacao,e o "
                           "referido  desembaraço será por conta"),
            QStringLiteral("do fornecedor.")};
        for (int k = 0; k < aviso.size(); ++k)
            rel.ImpF(l + 9 + k, 2, aviso[k], c17);
    }
    if (fechar)
        rel.Fechar();
}

// ---- the graphical order

namespace
{
constexpr double kMargem = 10;
constexpr double kLinhaItem = 5;
constexpr double kInicioItensPrimeira = 86;
constexpr double kInicioItensOutras = 28;
constexpr double kRodape = 222; // the footer's top, on every page
} // namespace

int ItensPorPaginaOrdemCompra(bool primeira)
{
    const double inicio = (primeira ? kInicioItensPrimeira : kInicioItensOutras) + kLinhaItem;
    return int((kRodape - 2 - inicio) / kLinhaItem);
}

void ExportarOrdemCompraPDF(const QString &caminho, const DadosImpressaoCompra &d)
{
    const int primeira = ItensPorPaginaOrdemCompra(true), outras = ItensPorPaginaOrdemCompra(false);
    const int n = int(d.itens.size());
    const int paginas = n <= primeira ? 1 : 1 + (n - primeira + outras - 1) / outras;
    const QString impresso = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    ExportarPDFDesenho(
        caminho, QStringLiteral("Ordem de Compra %1").arg(d.compra), false, [paginas](QPaintDevice &) { return paginas; },
        [&](QPainter &p, const QRectF &folha, int pagina) {
            const double largura = folha.width() - 2 * kMargem;
            auto texto = [&](double x, double y, const QString &s, double pontos = 8, bool negrito = false) {
                p.setFont(FonteDesenho(pontos, negrito));
                p.drawText(QPointF(kMargem + x, y), s);
            };
            auto direita = [&](double x, double y, const QString &s, double pontos = 8, bool negrito = false) {
                p.setFont(FonteDesenho(pontos, negrito));
                const double w = QFontMetricsF(p.font(), p.device()).horizontalAdvance(s);
                p.drawText(QPointF(kMargem + x - w, y), s);
            };
            p.setPen(QPen(Qt::black, 0.2));
            // title band, every page
            texto(0, 16, QStringLiteral("Ordem de Compra:"), 12, true);
            texto(45, 16, QString::number(d.compra), 12, true);
            direita(largura, 12, QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas));
            texto(largura - 45, 18, QStringLiteral("Emissão : ") + d.emissao.toString(QStringLiteral("dd/MM/yyyy")));
            p.drawLine(QPointF(kMargem, 21), QPointF(kMargem + largura, 21));
            double y = kInicioItensOutras;
            if (pagina == 1) {
                const EnderecoImpressao &e = d.empresa;
                texto(0, 27, e.razao, 10, true);
                texto(0, 32, e.endereco + QStringLiteral(" Nº ") + e.numero);
                texto(0, 36, e.bairro + QStringLiteral("  CEP: ") + e.cep + QStringLiteral("  ") + e.cidade +
                                 QStringLiteral(" - ") + e.uf);
                texto(0, 40, QStringLiteral("Fone     : (") + e.ddd + QStringLiteral(") ") + e.fone);
                texto(0, 44, QStringLiteral("CNPJ    : ") + e.cnpj + QStringLiteral("   INSC. ESTADUAL : ") + e.inscricao +
                                 QStringLiteral("   SUFRAMA  : ") + e.suframa);
                texto(0, 48, QStringLiteral("email    : ") + e.email);
                p.drawRect(QRectF(kMargem, 52, largura, 30));
                const EnderecoImpressao &f = d.fornecedor;
                auto campo = [&](double x, double yy, const char *rotulo, const QString &valor) {
                    texto(x, yy, QString::fromUtf8(rotulo));
                    texto(x + 20, yy, QStringLiteral(":"), 8, true);
                    texto(x + 22, yy, valor);
                };
                campo(2, 57, "Fornecedor", f.codigo + QStringLiteral(" - ") + f.razao);
                campo(2, 62, "Endereço", f.endereco + QStringLiteral(" Nº ") + f.numero);
                campo(2, 67, "Bairro", f.bairro);
                campo(100, 67, "Fone", QStringLiteral("(") + f.ddd + QStringLiteral(") ") + f.fone);
                campo(100, 72, "Fone II", QStringLiteral("(") + f.ddd + QStringLiteral(") ") + f.fone2);
                campo(2, 72, "Comprador", d.comprador);
                campo(2, 77, "Cidade", f.cidade + QStringLiteral(" - ") + f.uf);
                y = kInicioItensPrimeira;
            }
            // the lines of this page
            const double colunas[] = {0, 10, 26, 40, 56, 86, 150, 170};
            const char *titulos[] = {"Item", "Quant.", "Medida", "Produto", "Referencia", "Descrição", "Marca"};
            for (int k = 0; k < 7; ++k)
                texto(colunas[k], y, QString::fromUtf8(titulos[k]), 7, true);
            direita(largura - 20, y, QStringLiteral("Valor"), 7, true);
            direita(largura, y, QStringLiteral("Total"), 7, true);
            p.drawLine(QPointF(kMargem, y + 1), QPointF(kMargem + largura, y + 1));
            const int de = pagina == 1 ? 0 : primeira + (pagina - 2) * outras;
            const int ate = std::min(n, pagina == 1 ? primeira : de + outras);
            for (int k = de; k < ate; ++k) {
                const ItemImpressaoCompra &i = d.itens[std::size_t(k)];
                y += kLinhaItem;
                texto(colunas[0], y, QStringLiteral("%1").arg(i.item, 3, 10, QLatin1Char('0')), 7);
                texto(colunas[1], y, FormatFloat(QStringLiteral("###,##0.###"), i.quant), 7);
                texto(colunas[2], y, i.medida.left(8), 7);
                texto(colunas[3], y, QString::number(i.produto), 7);
                texto(colunas[4], y, i.referencia.left(14), 7);
                texto(colunas[5], y, i.descricao.left(40), 7);
                texto(colunas[6], y, i.marca.left(12), 7);
                direita(largura - 20, y, dinheiro(i.valorUnit), 7);
                direita(largura, y, dinheiro(i.total), 7);
            }
            // the footer, every page
            double r = kRodape;
            p.drawLine(QPointF(kMargem, r), QPointF(kMargem + largura, r));
            texto(0, r + 5, QStringLiteral("Forma de Pagamento : ") + d.plano);
            texto(110, r + 5, QStringLiteral("Especie : ") + d.especie);
            const ValoresPercentuais pc = PercentuaisOrdemCompra(d);
            auto valor = [&](double x, double yy, const char *rotulo, const Decimal &v, const QString &extra = {}) {
                texto(x, yy, QString::fromUtf8(rotulo));
                texto(x + 18, yy, QStringLiteral("R$ :"));
                direita(x + 48, yy, dinheiro(v));
                if (!extra.isEmpty())
                    texto(x + 49, yy, extra);
            };
            valor(0, r + 11, "Produtos", d.totalProduto);
            valor(0, r + 15, "Entrada", d.entrada);
            valor(0, r + 19, "Desconto", d.desconto, QStringLiteral("= ") + dinheiro(pc.desconto) + QStringLiteral("%"));
            valor(65, r + 11, "Frete", d.frete, QStringLiteral("= ") + dinheiro(pc.frete) + QStringLiteral("%"));
            valor(65, r + 15, "Seguro", d.seguro);
            valor(65, r + 19, "Outros", d.outras);
            texto(130, r + 11, QStringLiteral("Tipo Frete   : ") + d.tipoFrete);
            texto(130, r + 15, QStringLiteral("Modalidade : ") + d.modFrete);
            texto(130, r + 19, QStringLiteral("Total"), 9, true);
            texto(145, r + 19, QStringLiteral("R$ :"), 9, true);
            direita(largura, r + 19, dinheiro(d.total), 9, true);
            texto(0, r + 25, QStringLiteral("----------------------------------------[ANOTAÇÕES]----------------------------------------"), 7);
            const QStringList notas = d.anotacao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
            for (int k = 0; k < std::min<int>(3, notas.size()); ++k)
                texto(0, r + 29 + 3.5 * k, notas[k].left(120), 7);
            p.drawLine(QPointF(kMargem, r + 40), QPointF(kMargem + largura, r + 40));
            const EnderecoImpressao &t = d.transportador;
            auto campo = [&](double x, double yy, const char *rotulo, const QString &valor) {
                texto(x, yy, QString::fromUtf8(rotulo), 7);
                texto(x + 18, yy, QStringLiteral(":"), 7, true);
                texto(x + 20, yy, valor, 7);
            };
            campo(0, r + 45, "Transportador", t.razao);
            campo(0, r + 49, "Endereço", t.endereco + QStringLiteral(" Nº ") + t.numero);
            campo(110, r + 49, "CEP", t.cep);
            campo(0, r + 53, "Bairro", t.bairro);
            campo(0, r + 57, "Fone", QStringLiteral("(") + t.ddd + QStringLiteral(") ") + t.fone);
            campo(110, r + 57, "FAX", t.fax);
            campo(0, r + 61, "Cidade", t.cidade + QStringLiteral(" - ") + t.uf);
            direita(largura, r + 66, impresso, 8, true);
        });
}

ValoresPercentuais PercentuaisOrdemCompra(const DadosImpressaoCompra &d)
{
    const ValoresCompra v{d.totalProduto, d.desconto, d.frete, d.seguro, d.outras, d.entrada};
    return {PercentualDescontoCompra(v), PercentualFreteCompra(v)};
}

// ---- the HTML attachment

QString HtmlCompra(const DadosImpressaoCompra &d, const QString &nomeTransacao)
{
    auto h = [](const QString &s) { return s.toHtmlEscaped(); };
    const EnderecoImpressao &e = d.empresa;
    const EnderecoImpressao &f = d.fornecedor;
    QStringList l;
    auto h5 = [&](const QString &s) { l << QStringLiteral("<h5>") + s + QStringLiteral("</h5>"); };
    l << QStringLiteral("<html>") << QStringLiteral("<body>");
    h5(h(e.fantasia) + QStringLiteral("  Cidade:") + h(e.cidade) + QStringLiteral("-") + h(e.uf));
    h5(QStringLiteral("CNPJ:") + h(e.cnpj) + QStringLiteral(" IE:") + h(e.inscricao));
    h5(QStringLiteral("SUFRAMA:") + h(e.suframa));
    h5(QStringLiteral("Pedido:%1-").arg(d.compra, 6, 10, QLatin1Char('0')) + h(nomeTransacao));
    h5(QStringLiteral("Forma Pagamento:") + h(d.plano));
    h5(QStringLiteral("Especie:") + h(d.especie));
    h5(QStringLiteral("Transportador:") + h(d.transportador.razao));
    h5(QStringLiteral("Comprador:") + h(d.comprador));
    h5(QStringLiteral("Fornecedor:") + h(f.fantasia));
    h5(f.pessoa.toUpper() == QLatin1String("F") ? QStringLiteral("CPF:") + h(f.cpf) : QStringLiteral("CNPJ:") + h(f.cnpj));
    h5(QStringLiteral("Data:") + d.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    h5(QStringLiteral("Cidade:") + h(f.cidade) + QStringLiteral(" ") + h(f.uf));
    h5(QStringLiteral("Bairro:") + h(f.bairro));
    h5(QStringLiteral("Endereco:") + h(f.endereco) + QStringLiteral(" ") + h(f.numero));
    l << QStringLiteral("<table width=\"1000\" border=\"1\" bgcolor=\"#D8D8D8\">") << QStringLiteral("<tr>");
    for (const char *c : {"Item", "Produto", "Referencia", "Descricao", "Medida", "Marca", "Quantidade", "Valor",
                          "Desconto", "Total"})
        l << QStringLiteral("<td>") + QString::fromLatin1(c) + QStringLiteral("</td>");
    l << QStringLiteral("</tr>");
    Decimal soma;
    auto celula = [&](const QString &s, bool direita) {
        l << QStringLiteral("<td bgcolor=\"#F0F0F0\" align=\"%1\">").arg(direita ? QStringLiteral("right") : QStringLiteral("left")) +
                 s + QStringLiteral("</td>");
    };
    for (const ItemImpressaoCompra &i : d.itens) {
        l << QStringLiteral("<tr>");
        celula(QStringLiteral("%1").arg(i.item, 3, 10, QLatin1Char('0')), true);
        celula(QString::number(i.produto), true);
        celula(h(i.referencia), true);
        celula(h(i.descricao), false);
        celula(h(i.medida), false);
        celula(h(i.marca), false);
        celula(FormatFloat(QStringLiteral("0.000"), i.quant), true);
        celula(FormatFloat(QStringLiteral("0.00"), i.valorUnit), true);
        celula(FormatFloat(QStringLiteral("0.00"), i.desconto), true);
        celula(FormatFloat(QStringLiteral("0.00"), i.total), true);
        l << QStringLiteral("</tr>");
        soma += i.total;
    }
    l << QStringLiteral("</table>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
      << QStringLiteral("<td align=\"left\">%1 Item(s)</td>").arg(d.itens.size()) << QStringLiteral("</tr>")
      << QStringLiteral("<tr>") << QStringLiteral("<td align=\"right\">Total R$: ") + dinheiro(soma) + QStringLiteral("</td>")
      << QStringLiteral("</tr>");
    l << QStringLiteral("<p>") << QStringLiteral("<p>") << QStringLiteral("<p>")
      << QStringLiteral("<h6>mensagem enviada por robo</h6>") << QStringLiteral("</table>") << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString CaminhoHtmlCompra() { return Deployment::current().mapDriveC(QStringLiteral("c:\\html\\compra.html")); }

void GravarHtmlCompra(const QString &caminho, const QString &html)
{
    if (!QFileInfo(QFileInfo(caminho).absolutePath()).isDir())
        throw std::runtime_error(
            QStringLiteral("Pasta não encontrada: %1").arg(QDir::toNativeSeparators(QFileInfo(caminho).absolutePath()))
                .toStdString());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(win1252::encode(html)) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                     .arg(QDir::toNativeSeparators(caminho), f.errorString())
                                     .toStdString());
}

// ---- the separation list

std::vector<LinhaSeparacao> LerSeparacao(Connection &c, int empresa, int compra)
{
    return LerLinhasSeparacao(c, {"COMPRA_ITEM", "COMPRA", "QUANT", "VALOR_UNIT"}, empresa, compra);
}

void ImprimirSeparacao(TextReport &rel, const std::vector<LinhaSeparacao> &linhas, int compra, bool fechar)
{
    ImprimirListaSeparacao(rel, linhas, {QStringLiteral("COMPRA : %1").arg(compra), QStringLiteral("Separação"), false},
                           fechar);
}

// ---- the tax-set test

std::vector<TributacaoFaltante> TributacaoAusente(Connection &c, int empresa, int compra, const QString &ufEmpresa)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.PRODUTO, P.DESCRICAO, P.GRUPO_TRIBUTACAO, G.DESCRICAO AS NOME_GRUPO, "
                                  "CO.TRANSACAO, T.DESCRICAO AS NOME_TRANSACAO, C.UF FROM COMPRA_ITEM I "
                                  "JOIN COMPRA CO ON CO.COMPRA = I.COMPRA AND CO.EMPRESA = I.EMPRESA "
                                  "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN GRUPO_TRIBUTACAO G ON G.GRUPO = P.GRUPO_TRIBUTACAO "
                                  "LEFT JOIN TRANSACAO T ON T.EMPRESA = CO.EMPRESA AND T.TRANSACAO = CO.TRANSACAO "
                                  "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = CO.FORNECEDOR "
                                  "LEFT JOIN CIDADE C ON C.CIDADE = F.CIDADE "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.COMPRA = :COMPRA AND NOT EXISTS (SELECT 1 FROM "
                                  "CONJUNTO_TRIBUTACAO CT JOIN ALIQUOTA A ON A.ALIQUOTA = CT.ALIQUOTA "
                                  "WHERE CT.EMPRESA = :EMPRESA AND CT.TRANSACAO = CO.TRANSACAO AND "
                                  "CT.GRUPO = P.GRUPO_TRIBUTACAO AND CT.UF_ORIGEM = TRIM(C.UF) AND CT.UF_DESTINO = :UF) "
                                  "ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}, {"UF", ufEmpresa.trimmed()}});
    std::vector<TributacaoFaltante> r;
    for (int i = 0; i < q->RecordCount(); ++i) {
        TributacaoFaltante f;
        f.produto = inteiro(*q, "PRODUTO", i);
        f.descricao = texto(*q, "DESCRICAO", i);
        f.grupo = inteiro(*q, "GRUPO_TRIBUTACAO", i);
        f.nomeGrupo = texto(*q, "NOME_GRUPO", i);
        f.transacao = inteiro(*q, "TRANSACAO", i);
        f.nomeTransacao = texto(*q, "NOME_TRANSACAO", i);
        f.ufOrigem = texto(*q, "UF", i);
        f.ufDestino = ufEmpresa.trimmed();
        r.push_back(f);
    }
    return r;
}

QString MensagemTributacaoAusente(const QString &usuario, const TributacaoFaltante &f)
{
    return usuario + QStringLiteral(",Leia com atenção. Isso não é um erro do sistema !!!\r\r") +
           QStringLiteral("O sistema não encontrou o conjunto de tributação para o produto abaixo:\r\r") +
           QStringLiteral("CODIGO : %1 - ").arg(f.produto) + f.descricao + QStringLiteral("\r\r") +
           QStringLiteral("GRUPO TRIBUTACAO : [%1] -").arg(f.grupo) + f.nomeGrupo + QStringLiteral("\r\r") +
           QStringLiteral("SEM  CONJUNTO DE TRIBUTAÇÃO !!!\r\r") + QStringLiteral("TRANSAÇÃO ***ENTRADA*** :") +
           f.nomeTransacao + QStringLiteral("\r\r") + QStringLiteral("ORIGEM :") + NomeEstado(f.ufOrigem) +
           QStringLiteral("\r") + QStringLiteral("DESTINO:") + NomeEstado(f.ufDestino) + QStringLiteral("\r\r") +
           QStringLiteral("Solicite ajuda do departamento de contabilidade para cadastrar o conjunto de tributação.");
}
