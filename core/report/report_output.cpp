#include "report_output.h"

#include "epson_writer.h"
#include "preview_dialog.h"
#include "print_output.h"
#include "print_progress.h"
#include "printer_port.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <algorithm>

namespace {

ReportOutput::Modo &modoAtual()
{
    static ReportOutput::Modo m = ReportOutput::Modo::Interativo;
    return m;
}

std::function<void(PreviewDialog &)> &hook()
{
    static std::function<void(PreviewDialog &)> h;
    return h;
}

} // namespace

void ReportOutput::setModo(Modo modo)
{
    modoAtual() = modo;
}

ReportOutput::Modo ReportOutput::modo()
{
    return modoAtual();
}

void ReportOutput::setPreviewHook(std::function<void(PreviewDialog &)> h)
{
    hook() = std::move(h);
}

void ReportOutput::concluir(const ReportDocument &doc)
{
    if (modoAtual() == Modo::Suprimido)
        return;
    if (!doc.settings.OpcoesPreview.Preview) {
        imprimirDireto(doc);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw TextReportError(QStringLiteral("A visualização do relatório precisa da interface gráfica."));
    PreviewDialog dlg(doc, QApplication::activeWindow());
    const bool fechar = modoAtual() == Modo::FecharAutomatico;
    QTimer::singleShot(0, &dlg, [&dlg, fechar] {
        if (hook())
            hook()(dlg);
        if (fechar)
            dlg.accept();
    });
    dlg.exec();
}

bool ReportOutput::imprimirDireto(const ReportDocument &doc)
{
    const ReportSettings &s = doc.settings;
    if (s.Impressora == TipoImpressora::Epson && !s.UsaGerenciadorImpr) {
        const QString destino = PrinterPort::destino(s.PortaComunicacao); // an unmapped port fails first
        ProgressoImpressao progresso(s, 1, doc.pageCount(), ProgressoImpressao::Destino::Impressora);
        const std::optional<QByteArray> once = EpsonStream(doc, 1, doc.pageCount(), progresso.antesDaPagina());
        if (!once)
            return false;
        PrinterPort::enviar(once->repeated(std::max(1, s.NumerodeCopias)), destino);
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw TextReportError(QStringLiteral("Nenhuma impressora instalada para imprimir o relatório."));
    QPrinter printer(info, QPrinter::HighResolution);
    prepararImpressora(printer, s);
    if (s.Impressora == TipoImpressora::Grafico) {
        ProgressoImpressao progresso(s, 1, doc.pageCount(), ProgressoImpressao::Destino::Impressora);
        return ImprimirGrafico(doc, printer, 1, doc.pageCount(), progresso.antesDaPagina());
    }
    int first, last;
    paginasDaImpressora(doc, printer, first, last);
    ProgressoImpressao progresso(s, first, last, ProgressoImpressao::Destino::Impressora);
    return ImprimirNaImpressora(doc, printer, progresso.antesDaPagina());
}
