import com.sun.source.util.JavacTask;
import java.nio.charset.StandardCharsets;
import java.util.List;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.ToolProvider;

/**
 * Parses Java sources without compiling them: a file whose classes live only on the phone
 * (android.*, SDL's glue) cannot be compiled here, but its syntax can be checked. Run as a
 * source file: java ParseJavaSources.java FILE...
 */
public final class ParseJavaSources {
  public static void main(String[] files) throws Exception {
    JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
    DiagnosticCollector<JavaFileObject> found = new DiagnosticCollector<>();
    StandardJavaFileManager fileManager =
        compiler.getStandardFileManager(found, null, StandardCharsets.UTF_8);
    JavacTask task = (JavacTask) compiler.getTask(null, fileManager, found,
        List.of("--release", "17"), null, fileManager.getJavaFileObjects(files));
    task.parse();
    int errors = 0;
    for (Diagnostic<? extends JavaFileObject> diagnostic : found.getDiagnostics()) {
      System.out.println(diagnostic);
      if (diagnostic.getKind() == Diagnostic.Kind.ERROR) errors++;
    }
    System.out.println(files.length + " file(s) parsed, " + errors + " error(s)");
    System.exit(errors == 0 ? 0 : 1);
  }
}
