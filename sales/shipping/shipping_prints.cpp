#include "shipping_prints.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/korvat/korvat.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"

#include <QColor>
#include <QTime>

#include <map>

using namespace sql_nomeado;

int RomaneioMarcaAtual = 0;

namespace
{

const QColor kAzul(Qt::blue);
const QColor kVerde(0, 128, 0);

// texts filled on the right, numbers on the left
QString T(const QString &s, int w) { return PadL(s, w, QLatin1Char(' '), PadDireita); }
QString Pontos(const QString &s, int w) { return PadL(s, w, QLatin1Char('.'), PadDireita); }
QString Z(long long n, int w) { return PadL(QString::number(n), w, QLatin1Char('0')); }
QString E(const QString &s, int w) { return PadL(s, w, QLatin1Char(' ')); }
QString Traco(int n) { return Replicate(QLatin1Char('-'), n); }
QString Data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString Hoje() { return Data(QDate::currentDate()); }
QString HoraMinuto() { return QTime::currentTime().toString(QStringLiteral("hh:mm")); }
QString Numero(const Decimal &v, const char *mascara) { return FormatFloat(QString::fromLatin1(mascara), v); }

void configurar(TextReport &rel, TipoImpressora impressora, TipoAcentuacao acentos, const char *titulo)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TamanhoQteLPP = TipoLPP::Seis;
    rel.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    rel.Impressora = impressora;
    rel.Acentuacao = acentos;
    rel.PortaComunicacao = QStringLiteral("LPT1");
    rel.UsaGerenciadorImpr = true;
    rel.Margens = {10, 10, 10, 10};
    rel.TitulodoRelatorio = QString::fromUtf8(titulo);
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
}

// ---- order print

const char *const kBordaParcelas = "+---------+-------+-------+--------+-----------+-----------+-----------+----------------+";
const char *const kTituloParcelas = "|Documento|Fatura |Parcela|Prazo   |VALOR      |Vencimento | Dia       |Cobrança        |";
const char *const kLinhaParcela = "|         |       |       |        |           |           |           |                |";
// the first line of the order's fixed closing lines: a table never reaches it
constexpr int kFechamentoPedido = 59;

class ImpressaoPedidos
{
public:
    ImpressaoPedidos(TextReport &rel, const DadosImpressaoRomaneio &d) : rel_(rel), d_(d) {}

    void imprimir()
    {
        static const PedidoImpresso vazio;
        atual_ = d_.pedidos.empty() ? &vazio : &d_.pedidos.front();
        rel_.OnNewPage = [this](int) { cabecalho(); };
        configurar(rel_, TipoImpressora::Epson, TipoAcentuacao::Transliterate, "Pedido");
        rel_.Abrir();
        for (size_t i = 0; i < d_.pedidos.size(); ++i) {
            atual_ = &d_.pedidos[i];
            if (i > 0)
                rel_.Novapagina();
            pedido(*atual_);
        }
    }

private:
    void cabecalho()
    {
        const PedidoImpresso &p = *atual_;
        rel_.Imp(1, 1, QStringLiteral("RAZAO...: ") + Z(p.cliente, 5) + QStringLiteral("-") + T(p.razao, 60), kAzul);
        rel_.ImpF(1, 71, QStringLiteral("PEDIDO..: ") + E(FormatFloat(QStringLiteral("###,##0"), double(p.pedido)), 7),
                  Estilo::Negrito);
        rel_.ImpF(2, 1, QStringLiteral("FANTASIA: ") + p.fantasia, Estilo::Negrito);
        rel_.Imp(2, 50, QStringLiteral("FONE..: ") + p.fonei);
        rel_.Imp(2, 71, QStringLiteral("ROMANEIO: ") + E(QString::number(d_.romaneio), 7));
        rel_.Imp(3, 1, T(p.endereco, 48));
        rel_.ImpF(3, 50, QStringLiteral("NUMERO: ") + p.numero, Estilo::Negrito);
        rel_.Imp(3, 71, QStringLiteral("EMISSAO.: ") + Data(p.emissao).left(5) + QStringLiteral(" - HS:") + HoraMinuto());
        rel_.Imp(4, 1, QStringLiteral("BAIRRO..: ") + T(p.bairro, 25));
        rel_.Imp(4, 40, T(p.cidade, 20) + QStringLiteral("-") + p.uf);
        rel_.Imp(4, 71, QStringLiteral("USUARIO.: ") + d_.usuario.left(12));
        rel_.Imp(5, 1, QStringLiteral("VENDEDOR: ") + T(p.nomeVendedor, 30));
        rel_.ImpF(5, 50, QStringLiteral("FONE..: ") + p.foneVendedor, Estilo::Negrito);
        rel_.Imp(6, 1, Traco(95));
        rel_.ImpF(7, 1,
                  QStringLiteral("ITEM   QTD   MED   DESCRICAO DO PRODUTO                               VALOR UNIT          "
                                 "TOTAL"),
                  Estilo::Negrito);
        rel_.Imp(8, 1, Traco(95));
        linha_ = 9;
    }

    void cabecalhoParcelas()
    {
        rel_.Imp(linha_++, 5, QString::fromUtf8(kBordaParcelas));
        rel_.Imp(linha_++, 5, QString::fromUtf8(kTituloParcelas));
        rel_.Imp(linha_++, 5, QString::fromUtf8(kBordaParcelas));
    }

    void pedido(const PedidoImpresso &p)
    {
        Decimal soma;
        for (const ItemImpresso &i : p.itens) {
            if (linha_ >= 64)
                rel_.Novapagina();
            const Decimal liquido = i.valor - i.desconto;
            const Decimal total = i.qtd * liquido;
            rel_.Imp(linha_, 1, Z(i.item, 3));
            rel_.ImpVal(linha_, 5, i.qtd, QStringLiteral("###0.000"));
            rel_.Imp(linha_, 14, T(i.medida, 5));
            rel_.Imp(linha_, 20, Pontos(i.descricao, 50));
            rel_.ImpVal(linha_, 71, liquido, QStringLiteral("###,##0.00"));
            rel_.ImpVal(linha_, 86, total, QStringLiteral("###,##0.00"));
            soma += total;
            ++linha_;
        }
        if (linha_ < 45)
            linha_ = 44;
        else
            rel_.Novapagina();
        const int L = linha_;
        rel_.Imp(L, 1, Traco(96));
        rel_.ImpVal(L + 1, 86, soma, QStringLiteral("###,##0.00"), Estilo::Negrito);
        rel_.ImpF(L + 1, 1, d_.fantasia, Estilo::Negrito);
        rel_.ImpF(L + 2, 1, T(p.nomeEspecie, 20) + QStringLiteral(" ") + T(p.nomePlano, 50), Estilo::Negrito);
        rel_.ImpF(L + 3, 1,
                  QStringLiteral("CLIENTE  : ") + Z(p.cliente, 5) + QStringLiteral("-") + T(p.razao, 30) +
                      QStringLiteral("-") + T(p.fantasia, 45),
                  Estilo::Negrito);
        rel_.ImpF(L + 4, 1, QStringLiteral("VENDEDOR : ") + Z(p.vendedor, 5) + QStringLiteral("-") + T(p.nomeVendedor, 30),
                  Estilo::Negrito);
        rel_.ImpF(L + 4, 49, T(p.cidade, 30), Estilo::Negrito);
        linha_ = L + 5;
        cabecalhoParcelas();
        for (const ParcelaImpressa &pa : p.parcelas) {
            // the table goes on on the next page before it reaches the closing lines
            if (linha_ + 1 >= kFechamentoPedido) {
                rel_.Imp(linha_, 5, QString::fromUtf8(kBordaParcelas));
                rel_.Novapagina();
                cabecalhoParcelas();
            }
            rel_.Imp(linha_, 5, QString::fromUtf8(kLinhaParcela));
            rel_.Imp(linha_, 6, PadL(pa.titulo, 9, QLatin1Char('0')));
            rel_.Imp(linha_, 16, Z(pa.fatura, 7));
            rel_.Imp(linha_, 26, Z(pa.parcela, 2) + QStringLiteral("/") + Z(pa.parcelas, 2));
            rel_.Imp(linha_, 32, E(QString::number(pa.dias), 3) + QStringLiteral(" dias"));
            rel_.ImpVal(linha_, 41, pa.valor - pa.recebido, QStringLiteral("###,###0.00"));
            rel_.Imp(linha_, 54, Data(pa.vencimento));
            rel_.Imp(linha_, 65, DiaSemana(pa.vencimento));
            if (!pa.banco.isEmpty())
                rel_.Imp(linha_, 77, pa.banco.left(15));
            ++linha_;
        }
        rel_.Imp(linha_++, 5, QString::fromUtf8(kBordaParcelas));
        fechamento(p);
    }

    void fechamento(const PedidoImpresso &p)
    {
        rel_.ImpF(59, 1, QStringLiteral("Produtos  R$:"), Estilo::Negrito);
        rel_.ImpVal(59, 15, p.subtotal, QStringLiteral("###,##0.00"), Estilo::Negrito);
        rel_.ImpF(60, 1, QStringLiteral("Desconto..R$:"), Estilo::Negrito);
        rel_.ImpVal(60, 15, p.subtotal - p.total, QStringLiteral("###,##0.00"), Estilo::Negrito);
        rel_.ImpF(61, 1, QStringLiteral("Total.....R$:"), Estilo::Negrito);
        rel_.ImpVal(61, 15, p.total, QStringLiteral("###,##0.00"), Estilo::Negrito);
        const QString extenso = PadL(Extenso(p.total).toUpper(), 180, QLatin1Char('*'), PadDireita);
        rel_.Imp(59, 30, extenso.mid(0, 65));
        rel_.Imp(60, 30, extenso.mid(65, 65));
        rel_.ImpF(63, 55, QStringLiteral("_______________________________"), Estilo::Negrito);
        rel_.ImpF(64, 55, QStringLiteral("    ASSINATURA DO CLIENTE.     "), Estilo::Negrito);
        rel_.ImpF(63, 1,
                  QStringLiteral("PESO BRUTO  :") + E(Numero(p.pesoBruto, "######0"), 9) + QStringLiteral(" KILOS"),
                  Estilo::Negrito);
        rel_.ImpF(64, 1,
                  QStringLiteral("PESO LIQUIDO:") + E(Numero(p.pesoLiquido, "######0"), 9) + QStringLiteral(" KILOS"),
                  Estilo::Negrito);
    }

    TextReport &rel_;
    const DadosImpressaoRomaneio &d_;
    const PedidoImpresso *atual_ = nullptr;
    int linha_ = 9;
};

// ---- loading list and brand separation

void cabecalhoCarga(TextReport &rel, const DadosImpressaoRomaneio &d, bool marca)
{
    rel.Imp(1, 1, Traco(95));
    if (marca)
        rel.Imp(2, 1, d.empresaFantasia);
    else
        rel.ImpF(2, 1, d.empresaFantasia, Estilo::Negrito, kAzul);
    rel.Imp(2, 74, (marca ? QStringLiteral("PAGINA.: ") : QStringLiteral("Pagina.: ")) + QStringLiteral("001"));
    rel.Imp(2, 88, HoraMinuto());
    rel.Imp(3, 1,
            (marca ? QStringLiteral("ROMANEIO DE CARREGAMENTO ") : QStringLiteral("Romaneio de Carregamento ")) +
                FormatFloat(QStringLiteral("###,##0"), double(d.romaneio)));
    rel.Imp(3, 74, (marca ? QStringLiteral("EMISSAO: ") : QStringLiteral("Emissao: ")) + Hoje());
    rel.Imp(4, 1, (marca ? QStringLiteral("ROTA : ") : QStringLiteral("Rota : ")) + d.rota.left(80));
    rel.Imp(4, 74, (marca ? QStringLiteral("USUARIO: ") : QStringLiteral("Usuário: ")) + d.usuario);
    rel.Imp(5, 1, Traco(95));
    rel.Imp(6, 1,
            marca ? QStringLiteral("QTDD       MEDIDA  DESCRICAO DO PRODUTO                           MARCA              "
                                   "PESO BRUTO")
                  : QStringLiteral("QTDD       MED     DESCRICAO                                      MARCA               "
                                   "REF FAB  "));
    rel.Imp(7, 1, Traco(95));
}

void rodapeCarga(TextReport &rel, const DadosImpressaoRomaneio &d, int &linha, const Decimal &qtd, const Decimal &peso,
                 bool marca)
{
    const int quebra = marca ? 63 : 62;
    if (linha >= quebra) {
        rel.Novapagina();
        linha = 2;
    }
    const int L = linha;
    rel.Imp(L, 1, Traco(96));
    rel.ImpF(L + 1, 1, marca ? QStringLiteral("VOLUMES....:") : QStringLiteral("Volumes....:"), Estilo::Negrito);
    rel.ImpVal(L + 1, 14, qtd, QStringLiteral("#####0.000"), Estilo::Negrito);
    rel.ImpF(L + 2, 1, marca ? QStringLiteral("PESO BRUTO.:") : QStringLiteral("Peso bruto.:"), Estilo::Negrito);
    rel.ImpVal(L + 2, 14, peso, QStringLiteral("########0"), Estilo::Negrito);
    rel.ImpF(L + 2, 26, marca ? QStringLiteral("KILOS") : QStringLiteral("Quilos"), Estilo::Negrito);
    rel.ImpF(L + 10, 10, QStringLiteral("_____________________________"), Estilo::Cpi10);
    rel.ImpF(L + 10, 57, QStringLiteral("_____________________________"), Estilo::Cpi10);
    rel.ImpF(L + 11, 10, d.transportador.left(30), Estilo::Negrito | Estilo::Cpi10);
    rel.ImpF(L + 11, 62, marca ? QStringLiteral("DEPTO EXPEDICAO") : QStringLiteral("Depto Expedição"),
             Estilo::Negrito | Estilo::Cpi10);
}

// ---- delivery list

void cabecalhoEntrega(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    rel.Imp(1, 1, Traco(95));
    rel.ImpF(2, 1, d.empresaFantasia, Estilo::Negrito, kAzul);
    rel.Imp(2, 77, QStringLiteral("Pagina.: 001"));
    rel.Imp(2, 91, HoraMinuto());
    rel.Imp(3, 1, QStringLiteral("Romaneio de Entrega ") + FormatFloat(QStringLiteral("###,##0"), double(d.romaneio)));
    rel.Imp(3, 77, QStringLiteral("Emissao: ") + Hoje());
    rel.Imp(4, 1, QStringLiteral("Rota.: ") + d.rota);
    rel.Imp(5, 1, Traco(95));
    rel.Imp(6, 1,
            QStringLiteral("Numero                                                      Vlr                                "),
            kVerde);
    rel.Imp(7, 1,
            QStringLiteral("Pedido       Cliente                    Cidade              Total       Especie    Ass. Cliente"),
            kVerde);
    rel.Imp(8, 1, Traco(95));
}

// ---- protocol

QString palavraSituacao(const QString &s)
{
    static const std::map<QString, QString> palavras = {
        {QStringLiteral("N"), QStringLiteral("PENDENTE     ")},  {QStringLiteral("B"), QStringLiteral("BLOQUEADO    ")},
        {QStringLiteral("L"), QStringLiteral("LIBERADO     ")},  {QStringLiteral("C"), QStringLiteral("CONDICIONAL  ")},
        {QStringLiteral("D"), QStringLiteral("DEVOLVIDO    ")},  {QStringLiteral("E"), QStringLiteral("CANCELADO    ")},
        {QStringLiteral("P"), QStringLiteral("PROPOSTA     ")}};
    const auto it = palavras.find(s);
    return it == palavras.end() ? QString(13, QLatin1Char(' ')) : it->second;
}

} // namespace

void ImprimirPedidosRomaneio(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    ImpressaoPedidos(rel, d).imprimir();
}

void ImprimirCarregamento(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    configurar(rel, TipoImpressora::Epson, TipoAcentuacao::Normal, "Romaneio");
    bool primeira = true;
    rel.OnNewPage = [&](int) {
        if (primeira)
            cabecalhoCarga(rel, d, false);
        primeira = false;
    };
    rel.Abrir();
    int linha = 8;
    Decimal qtd, peso;
    for (const ProdutoCarregado &p : d.produtos) {
        if (linha >= 63) {
            rel.Novapagina();
            linha = 2;
        }
        rel.ImpVal(linha, 1, p.qtd, QStringLiteral("###0.000"));
        rel.Imp(linha, 12, T(p.medida, 7));
        rel.Imp(linha, 20, Z(p.produto, 6) + QStringLiteral("-"));
        rel.Imp(linha, 28, Pontos(p.descricao, 40));
        rel.Imp(linha, 70, T(p.marca, 10));
        rel.Imp(linha, 82, T(p.referencia, 15));
        qtd += p.qtd;
        peso += p.pesoBruto;
        ++linha;
    }
    rodapeCarga(rel, d, linha, qtd, peso, false);
}

void ImprimirSeparacaoMarca(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    configurar(rel, TipoImpressora::Epson, TipoAcentuacao::Normal, "Separação Produtos");
    bool primeira = true;
    rel.OnNewPage = [&](int) {
        if (primeira)
            cabecalhoCarga(rel, d, true);
        primeira = false;
    };
    rel.Abrir();
    int linha = 8;
    Decimal qtd, peso;
    for (size_t i = 0; i < d.produtos.size(); ++i) {
        const ProdutoCarregado &p = d.produtos[i];
        if (linha >= 63) {
            rel.Novapagina();
            linha = 2;
        }
        rel.ImpVal(linha, 1, p.qtd, QStringLiteral("###0.000"), Estilo::Negrito);
        rel.Imp(linha, 12, p.medida.left(7));
        rel.Imp(linha, 20, Pontos(p.descricao, 45));
        rel.Imp(linha, 67, T(p.marca, 15));
        rel.ImpVal(linha, 88, p.pesoBruto, QStringLiteral("###0.000"));
        qtd += p.qtd;
        peso += p.pesoBruto;
        ++linha;
        if (i + 1 == d.produtos.size() || d.produtos[i + 1].marca != p.marca)
            linha += 2; // two empty lines after each brand
    }
    rodapeCarga(rel, d, linha, qtd, peso, true);
}

void ImprimirEntrega(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    configurar(rel, TipoImpressora::Epson, TipoAcentuacao::Normal, "Romaneio de Entrega");
    bool primeira = true;
    rel.OnNewPage = [&](int) {
        if (primeira)
            cabecalhoEntrega(rel, d);
        primeira = false;
    };
    rel.Abrir();
    int linha = 9;
    auto quebra = [&](int limite) {
        if (linha >= limite) {
            rel.Novapagina();
            linha = 2;
        }
    };
    Decimal descontos;
    for (size_t i = 0; i < d.pedidos.size();) {
        const QString cidade = d.pedidos[i].cidade;
        const int codigoCidade = d.pedidos[i].cidadeCodigo;
        int naCidade = 0;
        quebra(64);
        for (; i < d.pedidos.size() && d.pedidos[i].cidadeCodigo == codigoCidade; ++i) {
            const PedidoImpresso &p = d.pedidos[i];
            quebra(64);
            rel.ImpF(linha, 2, E(FormatFloat(QStringLiteral("###,##0"), double(p.pedido)), 7), Estilo::Cpi17);
            rel.ImpF(linha, 10, Z(p.cliente, 5) + QStringLiteral("-") + T(p.fantasia, 25), Estilo::Cpi17);
            rel.ImpF(linha, 40, T(p.cidade, 10), Estilo::Cpi17);
            rel.ImpVal(linha, 52, p.total, QStringLiteral("##,##0.00"), Estilo::Cpi17);
            rel.ImpF(linha, 70, T(p.nomeEspecie, 15), Estilo::Cpi17);
            rel.Imp(linha, 82, QStringLiteral("______________"));
            ++linha;
            for (const ParcelaImpressa &pa : p.parcelas) {
                quebra(64);
                rel.ImpF(linha, 20, QStringLiteral("FATURA :"), Estilo::Cpi17);
                rel.ImpF(linha, 28, Z(pa.fatura, 6), Estilo::Cpi17);
                rel.ImpF(linha, 35, QString::number(pa.parcela) + QStringLiteral("/") + QString::number(pa.parcelas),
                         Estilo::Cpi17);
                rel.ImpF(linha, 40, Data(pa.vencimento), Estilo::Cpi17);
                rel.ImpVal(linha, 52, pa.valor - pa.recebido, QStringLiteral("##,##0.00"), Estilo::Cpi17);
                ++linha;
            }
            ++linha;
            descontos += p.desconto + p.descontoTabela;
            ++naCidade;
        }
        rel.Imp(linha++, 1, Traco(96));
        rel.ImpF(linha++, 1, QString::number(naCidade) + QStringLiteral(" Pedido(s) para entregar em ") + cidade,
                 Estilo::Negrito);
        ++linha;
    }

    if (linha + 10 >= 60) {
        rel.Novapagina();
        linha = 2;
    }
    rel.ImpF(linha, 1, Pontos(QStringLiteral("TOTAL DE DESCONTOS"), 49) + QStringLiteral("  R$:"), Estilo::Negrito);
    rel.ImpVal(linha++, 55, descontos, QStringLiteral("###,##0.00"), Estilo::Negrito);
    Decimal carga;
    for (const EspecieResumo &e : d.especies) {
        quebra(62);
        rel.ImpF(linha, 1, E(QString::number(e.pedidos), 3) + QStringLiteral(" PEDIDO(S) = "), Estilo::Negrito);
        rel.ImpF(linha, 18, Pontos(e.descricao, 32), Estilo::Negrito);
        rel.ImpF(linha, 52, QStringLiteral("R$:"), Estilo::Negrito);
        rel.ImpVal(linha, 55, e.total, QStringLiteral("###,##0.00"), Estilo::Negrito);
        rel.ImpF(linha, 70, QStringLiteral("_____________________"), Estilo::Negrito);
        carga += e.total;
        ++linha;
    }
    rel.ImpF(linha, 1, Pontos(QStringLiteral("TOTAL DA CARGA"), 49) + QStringLiteral("  R$:"), Estilo::Negrito);
    rel.ImpVal(linha, 55, carga, QStringLiteral("###,##0.00"), Estilo::Negrito | Estilo::Cpi12);
    linha += 2;
    if (linha >= 62) {
        rel.Novapagina();
        linha = 2;
    }
    const int A = linha;
    rel.ImpF(A, 1, QStringLiteral("ANOTACOES"), Estilo::Negrito | Estilo::Cpi10);
    for (int k = 2; k <= 8; ++k)
        rel.ImpF(A + k, 1, Replicate(QLatin1Char('_'), 80), Estilo::Negrito | Estilo::Cpi10);
    rel.ImpF(A + 11, 5, QStringLiteral("______________________________"), Estilo::Cpi10);
    rel.ImpF(A + 11, 57, QStringLiteral("______________________________"), Estilo::Cpi10);
    rel.ImpF(A + 12, 5, d.transportador.left(30), Estilo::Negrito | Estilo::Cpi10);
    rel.ImpF(A + 12, 57, d.fantasia, Estilo::Negrito | Estilo::Cpi10);
    rel.ImpF(A + 13, 5, QStringLiteral("CNPJ:") + d.transportadorCnpj, Estilo::Negrito | Estilo::Cpi10);
    rel.ImpF(A + 13, 57, QStringLiteral("CNPJ:") + d.cnpj, Estilo::Negrito | Estilo::Cpi10);
}

void ImprimirManifesto(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    configurar(rel, TipoImpressora::Grafico, TipoAcentuacao::Transliterate, "Manifesto");
    int linha = 11;
    rel.OnNewPage = [&](int) {
        rel.ImpF(1, 30, QStringLiteral("MANIFESTO DE CARGA ") + FormatFloat(QStringLiteral("###,##0"), double(d.romaneio)),
                 Estilo::Negrito | Estilo::Expandido);
        rel.Imp(1, 86, Hoje());
        rel.ImpF(2, 1, d.empresaFantasia, Estilo::Negrito, kAzul);
        rel.Imp(2, 88, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        rel.Imp(3, 1, QStringLiteral("CNPJ....:") + d.cnpj);
        rel.Imp(3, 40, QStringLiteral("INSCRICAO ESTADUAL :") + d.inscricao);
        rel.Imp(4, 1, d.endereco);
        rel.Imp(4, 65, QStringLiteral("TELEFONE (") + d.ddd + QStringLiteral(")") + d.fone);
        rel.Imp(5, 1, d.cidadeEmpresa + QStringLiteral("/") + d.ufEmpresa);
        rel.Imp(5, 35, d.bairro);
        rel.Imp(5, 65, QStringLiteral("CEP ") + d.cep);
        rel.Imp(6, 1, QStringLiteral("ROTA -> ") + d.rota);
        rel.Imp(7, 1, Traco(95));
        rel.ImpF(8, 1,
                 QStringLiteral("                                          Inscricao            Cidade/UF        Numero    "
                                "                            Vlr         Peso  "),
                 Estilo::Cpi17);
        rel.ImpF(9, 1,
                 QStringLiteral("Razao Social                              Estadual             Destino          Nota "
                                "Fiscal            Total          Icms        Bruto "),
                 Estilo::Cpi17);
        rel.Imp(10, 1, Traco(95));
        linha = 11;
    };
    rel.Abrir();
    Decimal total, icms, peso;
    for (const NotaManifesto &n : d.notas) {
        if (linha >= 62)
            rel.Novapagina();
        rel.ImpF(linha, 1, Pontos(n.razao, 40), Estilo::Cpi17);
        rel.ImpF(linha, 30, T(n.inscricao, 17), Estilo::Cpi17);
        rel.ImpF(linha, 45, T(n.cidade, 15) + QStringLiteral("/") + n.uf, Estilo::Cpi17);
        rel.ImpF(linha, 60, Z(n.nf, 7), Estilo::Cpi17);
        rel.ImpVal(linha, 70, n.total, QStringLiteral("###,##0.00"), Estilo::Cpi17);
        rel.ImpVal(linha, 80, n.icms, QStringLiteral("###,##0.00"), Estilo::Cpi17);
        rel.ImpVal(linha, 90, n.pesoBruto, QStringLiteral("#####0.0"), Estilo::Cpi17);
        total += n.total;
        icms += n.icms;
        peso += n.pesoBruto;
        ++linha;
    }
    const int L = linha;
    rel.Imp(L, 1, Traco(95));
    rel.ImpF(L + 1, 1, QString::number(d.notas.size()) + QStringLiteral(" Registro(s) Listado(s)"), Estilo::Cpi17);
    rel.ImpVal(L + 1, 70, total, QStringLiteral("###,##0.00"), Estilo::Cpi17);
    rel.ImpVal(L + 1, 80, icms, QStringLiteral("###,##0.00"), Estilo::Cpi17);
    rel.ImpVal(L + 1, 90, peso, QStringLiteral("#####0.0"), Estilo::Cpi17);
    rel.Imp(L + 4, 40, QStringLiteral("Transportador Responsavel"));
    rel.Imp(L + 5, 40, d.transportador);
    rel.Imp(L + 8, 40, QStringLiteral("---------------------------------------."));
    if (d.transportadorPessoa == QLatin1String("F"))
        rel.Imp(L + 9, 40, QStringLiteral("CPF : ") + d.transportadorCpf);
    else if (d.transportadorPessoa == QLatin1String("J"))
        rel.Imp(L + 9, 40, QStringLiteral("CNPJ : ") + d.transportadorCnpj);
}

void ImprimirProtocolo(TextReport &rel, const DadosImpressaoRomaneio &d)
{
    configurar(rel, TipoImpressora::Epson, TipoAcentuacao::Normal, "Protocolo");
    int linha = 7;
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, Traco(96));
        rel.ImpF(2, 1, d.empresaFantasia, Estilo::Negrito, kAzul);
        rel.Imp(2, 77, QStringLiteral("PAGINA.:") + Z(pagina, 3));
        rel.Imp(2, 90, HoraMinuto());
        rel.Imp(3, 1, QStringLiteral("PROTOCOLO ") + Z(d.romaneio, 6));
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + Hoje());
        rel.Imp(4, 1, Traco(96));
        rel.ImpF(5, 1,
                 QStringLiteral("Emissão     Pedido   Razão Social                       Cidade               Vendedor  "
                                "     Especie       Forma Pamento            Total"),
                 Estilo::Cpi17);
        rel.Imp(6, 1, Traco(96));
        linha = 7;
    };
    rel.Abrir();
    Decimal total;
    for (const PedidoImpresso &p : d.pedidos) {
        if (linha >= 66)
            rel.Novapagina();
        rel.ImpF(linha, 1, Data(p.emissao), Estilo::Cpi17);
        rel.ImpF(linha, 9, E(QString::number(p.pedido), 7), Estilo::Cpi17);
        rel.ImpF(linha, 16, T(p.razao, 33), Estilo::Cpi17);
        rel.ImpF(linha, 40, T(p.cidade, 15) + QStringLiteral("/"), Estilo::Cpi17);
        rel.ImpF(linha, 51, p.uf, Estilo::Cpi17);
        rel.ImpF(linha, 55, T(p.nomeVendedor, 10), Estilo::Cpi17);
        if (p.situacao == QLatin1String("S")) {
            rel.ImpF(linha, 65, T(p.nomeEspecie, 11), Estilo::Cpi17);
            rel.ImpF(linha, 75, T(p.nomePlano, 20), Estilo::Cpi17);
            rel.ImpVal(linha, 90, p.total, QStringLiteral("###,##0.00"), Estilo::Cpi17);
            total += p.total;
        } else {
            rel.ImpF(linha, 65, palavraSituacao(p.situacao), Estilo::Negrito);
            rel.Imp(linha, 80, Replicate(QLatin1Char('*'), 15));
        }
        ++linha;
    }
    const int L = linha;
    rel.Imp(L, 1, Traco(96));
    rel.ImpF(L + 1, 1, QString::number(d.pedidos.size()) + QStringLiteral(" Registro(s)"), Estilo::Cpi17);
    rel.ImpVal(L + 1, 88, total, QStringLiteral("#,###,##0.00"), Estilo::Cpi17);
}

// ---- reading

namespace
{

PedidoImpresso lerPedido(const Query &q, int r)
{
    PedidoImpresso p;
    p.pedido = inteiro(q, "PEDIDO", r);
    p.cliente = inteiro(q, "CLIENTE", r);
    p.vendedor = inteiro(q, "VENDEDOR", r);
    p.especie = inteiro(q, "ESPECIE", r);
    p.cidadeCodigo = inteiro(q, "CIDADE", r);
    p.situacao = texto(q, "SITUACAO", r).toUpper();
    p.razao = texto(q, "RAZAO", r);
    p.fantasia = texto(q, "FANTASIA", r);
    p.fonei = texto(q, "FONEI", r);
    p.endereco = texto(q, "ENDERECO", r);
    p.numero = texto(q, "NUMERO", r);
    p.bairro = texto(q, "BAIRRO", r);
    p.cidade = texto(q, "NOME_CIDADE", r);
    p.uf = texto(q, "UF", r);
    p.nomeVendedor = texto(q, "NOME_VENDEDOR", r);
    p.foneVendedor = texto(q, "FONE_VENDEDOR", r);
    p.nomeEspecie = texto(q, "NOME_ESPECIE", r);
    p.nomePlano = texto(q, "NOME_PLANO", r);
    p.emissao = q.value(QStringLiteral("EMISSAO"), r).toDate();
    p.subtotal = decimal(q, "SUBTOTAL", r);
    p.desconto = decimal(q, "DESCONTO", r);
    p.descontoTabela = decimal(q, "DESCONTO_TABELA", r);
    p.total = decimal(q, "TOTAL", r);
    p.pesoBruto = decimal(q, "PESOBRUTO", r);
    p.pesoLiquido = decimal(q, "PESOLIQUIDO", r);
    return p;
}

const QString kPedidosSql = QStringLiteral(
    "SELECT P.PEDIDO, P.CLIENTE, P.VENDEDOR, P.ESPECIE, P.SITUACAO, P.EMISSAO, P.SUBTOTAL, P.DESCONTO, "
    "P.DESCONTO_TABELA, P.TOTAL, P.PESOBRUTO, P.PESOLIQUIDO, CL.RAZAO, CL.FANTASIA, CL.FONEI, CL.ENDERECO, CL.NUMERO, "
    "CL.BAIRRO, CL.CIDADE, CI.DESCRICAO AS NOME_CIDADE, CI.UF, V.NOME AS NOME_VENDEDOR, V.FONE AS FONE_VENDEDOR, "
    "E.DESCRICAO AS NOME_ESPECIE, F.DESCRICAO AS NOME_PLANO, F.PARCELAS "
    "FROM PEDIDO P LEFT JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
    "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
    "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
    "WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO ");

// the instalments of every receivable of the list's orders, in one read,
// handed to their orders
void lerParcelas(Connection &c, int empresa, int romaneio, std::vector<PedidoImpresso> &pedidos, bool porVencimento)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT R.PEDIDO, R.TITULO, PA.FATURA, PA.PARCELA, PA.DIAS, PA.VALOR, "
                                  "PA.VALOR_RECEBIDO, PA.VENCIMENTO, F.PARCELAS, B.NOME AS BANCO FROM PEDIDO P "
                                  "JOIN RECEBER R ON R.EMPRESA = P.EMPRESA AND R.PEDIDO = P.PEDIDO "
                                  "JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                                  "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
                                  "LEFT JOIN BANCO B ON B.BANCO = PA.BANCO "
                                  "WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO ORDER BY R.PEDIDO, ") +
                       (porVencimento ? QStringLiteral("PA.VENCIMENTO, PA.FATURA") : QStringLiteral("PA.FATURA")),
                   {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
    std::map<int, PedidoImpresso *> porNumero;
    for (PedidoImpresso &p : pedidos)
        porNumero[p.pedido] = &p;
    for (int r = 0; r < q->RecordCount(); ++r) {
        const auto it = porNumero.find(inteiro(*q, "PEDIDO", r));
        if (it == porNumero.end())
            continue;
        ParcelaImpressa pa;
        pa.titulo = texto(*q, "TITULO", r);
        pa.fatura = inteiro(*q, "FATURA", r);
        pa.parcela = inteiro(*q, "PARCELA", r);
        pa.parcelas = inteiro(*q, "PARCELAS", r);
        pa.dias = inteiro(*q, "DIAS", r);
        pa.valor = decimal(*q, "VALOR", r);
        pa.recebido = decimal(*q, "VALOR_RECEBIDO", r);
        pa.vencimento = q->value(QStringLiteral("VENCIMENTO"), r).toDate();
        pa.banco = texto(*q, "BANCO", r);
        it->second->parcelas.push_back(pa);
    }
}

void lerItens(Connection &c, int empresa, PedidoImpresso &p)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, PR.DESCRICAO, M.DESCRICAO AS "
                                  "MEDIDA FROM PEDIDO_ITEM I JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = "
                                  "I.PRODUTO LEFT JOIN MEDIDA M ON M.MEDIDA = PR.MEDIDA WHERE I.EMPRESA = :EMPRESA AND "
                                  "I.PEDIDO = :PEDIDO ORDER BY PR.DESCRICAO, I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", p.pedido}});
    for (int r = 0; r < q->RecordCount(); ++r) {
        ItemImpresso i;
        i.item = inteiro(*q, "ITEM", r);
        i.produto = inteiro(*q, "PRODUTO", r);
        i.qtd = decimal(*q, "QTD", r);
        i.valor = decimal(*q, "VALOR", r);
        i.desconto = decimal(*q, "DESCONTO", r);
        i.descricao = texto(*q, "DESCRICAO", r);
        i.medida = texto(*q, "MEDIDA", r);
        p.itens.push_back(i);
    }
}

} // namespace

DadosImpressaoRomaneio LerImpressaoRomaneio(Connection &c, int empresa, int romaneio, int qual)
{
    DadosImpressaoRomaneio d;
    d.romaneio = romaneio;
    d.empresaFantasia = EmpresaFantasia;
    d.cnpj = EmpresaCNPJ;
    d.inscricao = EmpresaInscricao;
    d.endereco = EmpresaEndereco;
    d.ddd = EmpresaDDD;
    d.fone = EmpresaFone;
    d.cidadeEmpresa = EmpresaNomeCidade;
    d.ufEmpresa = EmpresaUF;
    d.bairro = EmpresaBairro;
    d.cep = EmpresaCEP;
    d.usuario = UsuarioAtual;
    {
        LinhaLida e(c, QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
        if (e.p("EMPRESA", empresa).abrir())
            d.fantasia = e.t("FANTASIA");
    }
    {
        LinhaLida r(c, QStringLiteral("SELECT R.ROTA, T.NOME, T.PESSOA, T.CNPJ, T.CPF FROM ROMANEIO R LEFT JOIN "
                                      "TRANSPORTADOR T ON T.TRANSPORTADOR = R.TRANSPORTADOR WHERE R.ROMANEIO = :ROMANEIO "
                                      "AND R.EMPRESA = :EMPRESA"));
        if (r.p("ROMANEIO", romaneio).p("EMPRESA", empresa).abrir()) {
            d.rota = r.t("ROTA");
            d.transportador = r.t("NOME");
            d.transportadorPessoa = r.t("PESSOA").toUpper();
            d.transportadorCnpj = r.t("CNPJ");
            d.transportadorCpf = r.t("CPF");
        }
    }

    switch (qual) {
    case ImpressaoRomaneio::Pedidos:
    case ImpressaoRomaneio::Protocolo:
    case ImpressaoRomaneio::Entrega: {
        QString ordem = QStringLiteral("ORDER BY P.PEDIDO");
        if (qual == ImpressaoRomaneio::Protocolo)
            ordem = QStringLiteral("ORDER BY CL.RAZAO, P.PEDIDO");
        else if (qual == ImpressaoRomaneio::Entrega)
            // each order once, with the instalments of all its receivables
            ordem = QStringLiteral("AND EXISTS (SELECT 1 FROM RECEBER R WHERE R.EMPRESA = P.EMPRESA AND R.PEDIDO = "
                                   "P.PEDIDO) ORDER BY CI.DESCRICAO, CL.CIDADE, CL.RAZAO, P.PEDIDO");
        auto q = abrir(c, kPedidosSql + ordem, {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        for (int r = 0; r < q->RecordCount(); ++r) {
            PedidoImpresso p = lerPedido(*q, r);
            if (qual == ImpressaoRomaneio::Pedidos)
                lerItens(c, empresa, p);
            d.pedidos.push_back(std::move(p));
        }
        if (qual != ImpressaoRomaneio::Protocolo)
            lerParcelas(c, empresa, romaneio, d.pedidos, qual == ImpressaoRomaneio::Entrega);
        if (qual == ImpressaoRomaneio::Entrega) {
            auto e = abrir(c,
                           QStringLiteral("SELECT E.DESCRICAO, COUNT(*) AS PEDIDOS, SUM(COALESCE(P.SUBTOTAL, 0) - "
                                          "COALESCE(P.DESCONTO, 0)) AS TOTAL FROM PEDIDO P LEFT JOIN ESPECIE E ON "
                                          "E.ESPECIE = P.ESPECIE WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO "
                                          "GROUP BY E.DESCRICAO ORDER BY E.DESCRICAO"),
                           {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
            for (int r = 0; r < e->RecordCount(); ++r)
                d.especies.push_back({texto(*e, "DESCRICAO", r), inteiro(*e, "PEDIDOS", r), decimal(*e, "TOTAL", r)});
        }
        break;
    }
    case ImpressaoRomaneio::Carregamento:
    case ImpressaoRomaneio::Marca: {
        const bool marca = qual == ImpressaoRomaneio::Marca;
        auto q = abrir(c,
                       QStringLiteral("SELECT I.PRODUTO, PR.REFERENCIA, PR.DESCRICAO, MA.DESCRICAO AS MARCA, M.DESCRICAO "
                                      "AS MEDIDA, SUM(I.QTD) AS QTD, SUM(COALESCE(PR.PESO_BRUTO, 0) * I.QTD) AS PESO "
                                      "FROM PEDIDO_ITEM I JOIN PEDIDO P ON P.EMPRESA = I.EMPRESA AND P.PEDIDO = I.PEDIDO "
                                      "JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                                      "LEFT JOIN MARCA MA ON MA.MARCA = PR.MARCA LEFT JOIN MEDIDA M ON M.MEDIDA = PR.MEDIDA "
                                      "WHERE I.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO "
                                      "GROUP BY I.PRODUTO, PR.REFERENCIA, PR.DESCRICAO, MA.DESCRICAO, M.DESCRICAO ") +
                           (marca ? QStringLiteral("ORDER BY MA.DESCRICAO, PR.DESCRICAO")
                                  : QStringLiteral("ORDER BY PR.DESCRICAO, I.PRODUTO")),
                       {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        for (int r = 0; r < q->RecordCount(); ++r) {
            ProdutoCarregado p;
            p.produto = inteiro(*q, "PRODUTO", r);
            p.referencia = texto(*q, "REFERENCIA", r);
            p.descricao = texto(*q, "DESCRICAO", r);
            p.marca = texto(*q, "MARCA", r);
            p.medida = texto(*q, "MEDIDA", r);
            p.qtd = decimal(*q, "QTD", r);
            p.pesoBruto = decimal(*q, "PESO", r);
            d.produtos.push_back(p);
        }
        break;
    }
    case ImpressaoRomaneio::Manifesto: {
        // the working company's invoices of the list's orders that stand
        auto q = abrir(c,
                       QStringLiteral("SELECT N.NF, N.TOTAL, N.ICMS, N.PESOBRUTO, CL.RAZAO, CL.INSCRICAO, CI.DESCRICAO AS "
                                      "CIDADE, CI.UF FROM NF_SAIDA N JOIN PEDIDO P ON P.EMPRESA = N.EMPRESA AND P.PEDIDO "
                                      "= N.PEDIDO LEFT JOIN CLIENTE CL ON CL.CLIENTE = N.CLIENTE LEFT JOIN CIDADE CI ON "
                                      "CI.CIDADE = CL.CIDADE WHERE N.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO AND "
                                      "COALESCE(N.CANCELADA, 'N') <> 'S' ORDER BY N.NF"),
                       {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        for (int r = 0; r < q->RecordCount(); ++r) {
            NotaManifesto n;
            n.nf = inteiro(*q, "NF", r);
            n.total = decimal(*q, "TOTAL", r);
            n.icms = decimal(*q, "ICMS", r);
            n.pesoBruto = decimal(*q, "PESOBRUTO", r);
            n.razao = texto(*q, "RAZAO", r);
            n.inscricao = texto(*q, "INSCRICAO", r);
            n.cidade = texto(*q, "CIDADE", r);
            n.uf = texto(*q, "UF", r);
            d.notas.push_back(n);
        }
        break;
    }
    default: break;
    }
    return d;
}

SaldoProntaEntrega LerSaldoProntaEntrega(Connection &c, int empresa, int pedido)
{
    SaldoProntaEntrega s;
    s.resumo = abrir(
        c,
        QStringLiteral(
            "SELECT PR.PRODUTO, PR.DESCRICAO, SUM(S.QS) AS QTDD_SAIDA, SUM(S.QE) AS QTDD_ENTREGA, SUM(S.TS) AS "
            "TOTAL_SAIDA, SUM(S.TE) AS TOTAL_ENTREGA, SUM(S.QS) - SUM(S.QE) AS SALDO FROM ("
            "SELECT I.PRODUTO, I.QTD AS QS, CAST(0 AS NUMERIC(18,6)) AS QE, (I.VALOR - COALESCE(I.DESCONTO, 0)) * "
            "I.QTD AS TS, CAST(0 AS NUMERIC(18,6)) AS TE FROM PEDIDO_ITEM I WHERE I.EMPRESA = :EMPRESA AND "
            "I.PEDIDO = :PEDIDO "
            "UNION ALL SELECT I.PRODUTO, CAST(0 AS NUMERIC(18,6)), I.QTD, CAST(0 AS NUMERIC(18,6)), (I.VALOR - "
            "COALESCE(I.DESCONTO, 0)) * I.QTD FROM PEDIDO_ITEM I JOIN PEDIDO P ON P.EMPRESA = I.EMPRESA AND "
            "P.PEDIDO = I.PEDIDO WHERE P.EMPRESA = :EMPRESA AND P.PE = :PEDIDO) S "
            "JOIN PRODUTO PR ON PR.EMPRESA = :EMPRESA AND PR.PRODUTO = S.PRODUTO "
            "JOIN MARCA M ON M.MARCA = PR.MARCA GROUP BY PR.PRODUTO, PR.DESCRICAO ORDER BY PR.DESCRICAO, PR.PRODUTO"),
        {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    s.vendas = abrir(c,
                     QStringLiteral("SELECT P.PEDIDO, CL.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF FROM PEDIDO P LEFT JOIN "
                                    "CLIENTE CL ON CL.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                                    "WHERE P.EMPRESA = :EMPRESA AND P.PE = :PEDIDO ORDER BY P.PEDIDO"),
                     {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return s;
}

void ImprimirSaldoProntaEntrega(TextReport &rel, int pedido, const QString &empresaFantasia,
                                const SaldoProntaEntrega &s)
{
    configurar(rel, TipoImpressora::Epson, TipoAcentuacao::Transliterate, "Pronta Entrega");
    rel.UsaGerenciadorImpr = false;
    int linha = 8;
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, Traco(96));
        rel.Imp(2, 1, empresaFantasia);
        rel.Imp(2, 77, QStringLiteral("PAGINA.:") + Z(pagina, 3));
        rel.Imp(2, 90, HoraMinuto());
        rel.ImpF(3, 1, QStringLiteral("PRONTA ENTREGA :") + Z(pedido, 7), Estilo::Negrito | Estilo::Expandido);
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + Hoje());
        rel.Imp(4, 1, Traco(96));
        rel.Imp(5, 1, QStringLiteral("CODIGO                                                  QTDD    QTDD                  "
                                     "          "));
        rel.Imp(6, 1, QStringLiteral("PRODUTO    DESCRICAO                                    SAIDA   ENTREGA     SALDO     "
                                     "          "));
        rel.Imp(7, 1, Traco(96));
        linha = 8;
    };
    rel.Abrir();
    rel.OpcoesPreview.PreviewZoom = 159;
    const Query &q = *s.resumo;
    for (int r = 0; r < q.RecordCount(); ++r) {
        if (linha >= 64)
            rel.Novapagina();
        rel.Imp(linha, 1, Z(inteiro(q, "PRODUTO", r), 7));
        rel.Imp(linha, 12, Pontos(texto(q, "DESCRICAO", r), 45));
        rel.ImpVal(linha, 55, decimal(q, "QTDD_SAIDA", r), QStringLiteral("######0"));
        rel.ImpVal(linha, 65, decimal(q, "QTDD_ENTREGA", r), QStringLiteral("######0"));
        rel.ImpVal(linha, 75, decimal(q, "SALDO", r), QStringLiteral("######0"));
        ++linha;
    }
    rel.Imp(linha, 1, Traco(96));
}
