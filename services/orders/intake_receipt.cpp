/*
 * Lays out the half-page intake receipt on a TextReport and formats the single event lines kept in
 * the intake record. ImprimirComprovanteEntrada sets the page up, registers cabecalho as the
 * new-page callback and opens the report. It then writes the customer and object block at fixed
 * lines, lets the record flow over as many pages as it needs, and ends with the closing block. The
 * text comes from the DadosComprovanteEntrada passed in; nothing is read from the database here.
 */
#include "intake_receipt.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <QStringList>

namespace {

constexpr int kInicioRegistro = 20;     // the first line of the record on the first page
constexpr int kInicioContinuacao = 7;   // under the header on a further page
constexpr int kFimRegistro = 23;        // the last line above the closing rule

QString regua() { return Replicate(QLatin1Char('-'), 96); }

QStringList linhasDoRegistro(const QString &anotacao)
{
    // With CRLF reduced to LF no carriage return reaches the printer. "a\r\nb\r\n\r\n" gives two
    // lines, an empty record none; blank lines between text stay.
    QStringList l = QString(anotacao).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

void cabecalho(TextReport &r, const DadosComprovanteEntrada &d)
{
    if (d.tarefa != 0)
        r.ImpF(1, 84, QStringLiteral("Tarefa: ") + QString::number(d.tarefa), Estilo::Negrito);
    r.ImpF(1, 22, QStringLiteral("REGISTRO DE ENTRADA ") + FormatFloat(QStringLiteral("###,##0"), double(d.numero)),
           Estilo::Negrito | Estilo::Expandido);
    r.Imp(2, 1, regua());
    r.ImpF(3, 1, d.empresaFantasia, Estilo::Negrito);
    r.ImpF(3, 60, d.atendimento.left(15), Estilo::Negrito);
    r.Imp(3, 78, QStringLiteral("EMISSAO: ") + PadL(d.hoje.toString(QStringLiteral("dd/MM/yyyy")), 10, ' ', PadDireita));
    r.Imp(4, 1, d.empresaEndereco + QStringLiteral(" - ") + d.empresaBairro);
    r.Imp(4, 78, QStringLiteral("   HORA: ") + PadL(d.agora.toString(QStringLiteral("hh:mm:ss")), 10));
    r.Imp(5, 1, d.empresaCidade + QStringLiteral(" FONE: ") + d.empresaFone);
    r.Imp(5, 78, QStringLiteral("USUARIO: ") + PadL(d.usuario, 10, ' ', PadDireita));
    r.Imp(6, 1, regua());
}

} // namespace

QString LinhaDeEvento(const QString &usuario, const QDate &data, const QTime &hora, const QString &texto)
{
    // A user padded to 15 places puts 41 characters before the text: 15 + 2 + 10 + 3 + 8 + 3.
    return PadL(usuario, 15, ' ', PadDireita) + QStringLiteral(": ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" - ") + hora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" - ") + texto;
}

void ImprimirComprovanteEntrada(TextReport &r, const DadosComprovanteEntrada &d)
{
    r.TamanhoQteLinhas = 33;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Impressora = TipoImpressora::Epson;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.UsaGerenciadorImpr = true;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.Margens = {10, 10, 10, 10};
    r.TitulodoRelatorio = QStringLiteral("Registro Entrada");
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    // The only route to cabecalho, first page included, so it is set before Abrir. It holds `r`
    // and `d` by reference: both must outlive any page started.
    r.OnNewPage = [&r, &d](int) { cabecalho(r, d); };
    r.Abrir();

    int L = 6;
    r.Imp(L + 1, 1, QStringLiteral("CLIENTE..: ") + PadL(QString::number(d.cliente), 5, '0') + QStringLiteral("-") + d.fantasia);
    r.Imp(L + 1, 70, QStringLiteral("CNPJ..: ") + d.cnpj);
    r.Imp(L + 2, 1, QStringLiteral("CONTATO..: ") + d.contato.left(25));
    r.Imp(L + 2, 70, QStringLiteral("FONE..: ") + d.fone);
    r.Imp(L + 3, 1, QStringLiteral("ENDERECO.: ") + d.endereco + QStringLiteral(",") + d.numeroEndereco);
    r.Imp(L + 3, 70, QStringLiteral("BAIRRO: ") + d.bairro.left(14));
    r.Imp(L + 4, 1, QStringLiteral("CIDADE...: ") + PadL(d.cidade + QStringLiteral("-") + d.uf, 25, ' ', PadDireita));
    r.Imp(L + 4, 70, QStringLiteral("CEP...: ") + d.cep);
    r.Imp(L + 5, 1, regua());
    r.ImpF(L + 6, 22, QStringLiteral("D  E  C  L  A  R  A  C  A  O    D  O    C  L  I  E  N  T  E "), Estilo::Negrito);
    r.Imp(L + 7, 1, regua());
    r.ImpF(L + 8, 1, QStringLiteral("    OBJETO:") + d.objeto, Estilo::Negrito);
    r.ImpF(L + 9, 1, QStringLiteral("  ID/PLACA:") + d.identificacao, Estilo::Negrito);
    r.ImpF(L + 9, 35, QStringLiteral("MODELO:") + d.modelo, Estilo::Negrito);
    r.ImpF(L + 9, 60, QStringLiteral("MARCA:") + d.marca, Estilo::Negrito);
    r.ImpF(L + 10, 1, QStringLiteral("NUM. FROTA:") + d.frota, Estilo::Negrito);
    r.ImpF(L + 11, 1, QStringLiteral("        KM:") + d.km, Estilo::Negrito);
    r.ImpF(L + 12, 1, QStringLiteral(" MOTORISTA:") + d.motorista, Estilo::Negrito);

    // the record: what does not fit above the closing rule goes on a
    // further half page under the header
    L = kInicioRegistro;
    // The test comes before the print, so exactly four lines open no second page. With ten, four
    // go on 20 to 23, then L is 24, a page starts and six go on 7 to 12.
    for (const QString &linha : linhasDoRegistro(d.anotacao)) {
        if (L > kFimRegistro) {
            r.Novapagina();
            L = kInicioContinuacao;
        }
        r.Imp(L++, 1, linha);
    }

    r.Imp(24, 1, regua());
    r.Imp(26, 50, PadL(d.empresaCidade, 20) + QStringLiteral(",") + ExtensoMes(d.entrada));
    r.Imp(29, 50, QStringLiteral("_____________________________________________"));
    r.Imp(30, 50, QStringLiteral(" A S S I N A T U R A   D O   C L I E N T E"));
    r.Imp(32, 1, regua());
}
