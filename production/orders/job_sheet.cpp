#include "job_sheet.h"

#include "core/report/format_float.h"
#include "core/report/text_report.h"

namespace {

// As wide as the 96 columns set in ConfigurarFichaOrdemProducao; change the two together.
const QString kRegua = QString(96, QLatin1Char('-'));

// A date that was never set is invalid and prints as nothing, which leaves the space after its
// label blank. hora does the same for times.
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString hora(const QTime &t) { return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString(); }
QString numero(const Decimal &d) { return FormatFloat(QStringLiteral("0.##"), d); }
// Pads but never cuts: 42 at width 6 gives 000042, and a number longer than the width is printed
// whole.
QString zeros(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// the lines of the sheet, counted on from the first page: a line past the
// page's last starts the next page, where it stands on line 1
class Folha
{
public:
    explicit Folha(TextReport &r) : r_(r) {}
    void imp(int linha, int coluna, const QString &texto, bool negrito = false)
    {
        r_.ImpF(local(linha), coluna, texto, negrito ? Estilo::Negrito : Estilo::Normal);
    }
    void val(int linha, int coluna, const Decimal &v, const char *mascara, bool negrito = false)
    {
        r_.ImpVal(local(linha), coluna, v, QString::fromLatin1(mascara), negrito ? Estilo::Negrito : Estilo::Normal);
    }

private:
    int local(int linha)
    {
        if (linha - inicio_ > r_.TamanhoQteLinhas) {
            r_.Novapagina();
            inicio_ = linha - 1;
        }
        return linha - inicio_;
    }
    TextReport &r_;
    // Number of sheet lines that lie before the current page; 0 on the first page.
    int inicio_ = 0;
};

} // namespace

void ConfigurarFichaOrdemProducao(TextReport &r)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
}

void EscreverFichaOrdemProducao(TextReport &r, const FichaOrdemProducao &f)
{
    Folha p(r);
    p.imp(1, 1, QStringLiteral("ORDEM DE PRODUCAO :") + zeros(f.numero, 6), true);
    p.imp(1, 50, f.homepage, true);
    p.imp(2, 1, kRegua);
    p.imp(3, 1, QStringLiteral("Cliente   :%1-%2").arg(f.cliente).arg(f.nomeCliente));
    p.imp(3, 70, QStringLiteral("Prioridade:") + f.prioridade, true);
    p.imp(4, 1, QStringLiteral("Endereco  :") + f.endereco + QStringLiteral(",") + f.numeroEndereco);
    p.imp(4, 70, QStringLiteral("Bairro:") + f.bairro);
    p.imp(5, 1, QStringLiteral("Cidade    :") + f.cidade + QStringLiteral("/") + f.uf);
    p.imp(6, 1, QStringLiteral("Vendedor  :") + f.vendedor);
    p.imp(7, 1, QStringLiteral("Pedido    :") + QString::number(f.pedido));
    p.imp(7, 30, QStringLiteral("Data :") + data(f.pedidoData), true);
    p.imp(8, 1, QStringLiteral("Produto   :") + zeros(f.produto, 7) + QStringLiteral("-") + f.nomeProduto, true);
    p.imp(9, 1, QStringLiteral("Quantidade:") + FormatFloat(QStringLiteral("###,###,##0"), f.quantidade), true);
    if (f.tarefa > 0)
        p.imp(9, 70, QStringLiteral("TAREFA.......:") + QString::number(f.tarefa), true);
    p.imp(10, 1, kRegua);
    p.imp(11, 1, QStringLiteral("Impressor :") + f.impressor);
    p.imp(11, 50, QStringLiteral("Maquina   :") + f.maquina);
    p.imp(12, 1, QStringLiteral("Papel     :"));
    p.imp(12, 50, QStringLiteral("Largura   :") + f.largura);
    p.imp(13, 1, QStringLiteral("Fornecedor:") + f.marca);
    p.imp(13, 50, QStringLiteral("Lote      :") + f.lote);
    p.imp(14, 1, QStringLiteral("Metro/Rolo:") + numero(f.metroRolo));
    p.imp(14, 50, QStringLiteral("Carreira(s) Cliche:") + QString::number(f.carreirasCliche));
    p.imp(15, 1, kRegua);
    p.imp(16, 1, QStringLiteral("CORES     :") + QString::number(f.cores), true);
    p.imp(16, 30, QStringLiteral("TINTA     :") + f.tinta, true);
    p.imp(16, 50, QStringLiteral("RETARDADOR:"), true);
    p.imp(17, 1, QStringLiteral("1 COR     :") + f.cor1);
    p.imp(18, 1, QStringLiteral("2 COR     :") + f.cor2);
    p.imp(19, 1, QStringLiteral("3 COR     :") + f.cor3);
    p.imp(20, 1, QStringLiteral("4 COR     :") + f.cor4);
    p.imp(21, 1, QStringLiteral("Velocidade:") + f.velocidade);
    p.imp(22, 1, QStringLiteral("Chapado   :") + f.chapado);
    p.imp(22, 30, QStringLiteral("Cor       :") + f.corChapado);
    p.imp(23, 1, kRegua);
    p.imp(24, 1, QStringLiteral("Personalizado:") + f.personalizado);
    p.imp(25, 1, QStringLiteral("Tubete....:") + f.tubete);
    p.imp(26, 1, QStringLiteral("Metros                Metros             Material           Hora           Hora    "));
    p.imp(27, 1, QStringLiteral("Rodado                Regulagem          Utilizado          Inicio         Termino "));
    p.imp(28, 4, numero(f.metroRodado));
    p.imp(28, 26, numero(f.metroRegulagem));
    p.imp(28, 42, f.material);
    p.imp(28, 60, hora(f.horaInicial));
    p.imp(28, 75, hora(f.horaFinal));
    p.imp(29, 1, QStringLiteral("--------------------------------------[ANOTACOES]-----------------------------------------------"));
    int linha = 30;
    // Each note takes exactly one line and is not wrapped here.
    for (const QString &nota : f.notas)
        p.imp(linha++, 1, nota);

    const int l = 31 + int(f.notas.size());
    p.imp(l + 1, 1, kRegua);
    p.imp(l + 3, 1, QStringLiteral("Data de Recebimento do Material :") + data(f.recebimento));
    p.imp(l + 3, 50, QStringLiteral("Data do Termino :") + data(f.termino));
    p.imp(l + 4, 1, QStringLiteral("Rebobinador                          Quantidade         DATA       INICIO        FINAL          "));
    p.imp(l + 5, 1, kRegua);
    int rl = l + 6;
    Decimal total;
    // rl ends on the first free line after the rows. With no rows it stays at l + 6, and the total
    // below is printed as zero.
    for (const LinhaFichaRebobinagem &reb : f.rebobinagem) {
        p.imp(rl, 1, reb.nome);
        p.val(rl, 40, reb.quantidade, "###0.000");
        p.imp(rl, 60, data(reb.data));
        p.imp(rl, 72, hora(reb.inicio));
        p.imp(rl, 82, hora(reb.fim));
        total += reb.quantidade;
        ++rl;
    }
    p.imp(rl, 1, kRegua);
    p.val(rl + 1, 40, total, "###0.000", true);
    // Steps over the rule and the total, and the + 1 below leaves a blank line. With no notes and
    // two rows, the rows stand on 37 and 38, the rule on 39, the total on 40, the checker on 42
    // and the last heading on 44. The sheet therefore fits one page of 66 lines while notes and
    // rows together are at most 24.
    rl += 2;
    p.imp(rl + 1, 1, QStringLiteral("Conferente:") + f.conferente);
    p.imp(rl + 1, 50, QStringLiteral("Data:") + data(f.recebimento));
    p.imp(rl + 2, 1, QStringLiteral("Embalador :") + f.embalador);
    p.imp(rl + 2, 50, QStringLiteral("Data:") + data(f.termino));
    p.imp(rl + 3, 1, QStringLiteral("-----------------------------------[AMOSTRA DA ETIQUETA]----------------------------------------"));
}
